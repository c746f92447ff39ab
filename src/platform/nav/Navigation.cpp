/*
 * Passes each query on to the mesh that NavigationMesh::find() gives at that moment, and turns a
 * missing mesh into false, an empty result or no action.
 */
#include "platform/nav/Navigation.h"

#include "platform/nav/NavigationMesh.h"

#include <glm/geometric.hpp>

namespace platform::Navigation {

bool hasMesh() {
    NavigationMesh* mesh = NavigationMesh::find();
    return mesh && mesh->hasMesh();
}

std::optional<glm::vec3> nearestPoint(glm::vec3 position, float maxDistance) {
    NavigationMesh* mesh = NavigationMesh::find();
    return mesh ? mesh->nearestPoint(position, maxDistance) : std::nullopt;
}

std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) {
    NavigationMesh* mesh = NavigationMesh::find();
    return mesh ? mesh->findPath(from, to) : std::vector<glm::vec3>{};
}

std::optional<float> pathLength(glm::vec3 from, glm::vec3 to) {
    const std::vector<glm::vec3> corners = findPath(from, to);
    // No path is told apart from a path of one corner, which skips the loop and has length 0.
    if (corners.empty()) return std::nullopt;
    float length = 0;
    // Corners (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

void rebuild() {
    if (NavigationMesh* mesh = NavigationMesh::find()) mesh->rebuild();
}

} // namespace platform::Navigation
