#pragma once
// Game code's view of the active scene's navigation mesh. With no engine running, or no mesh in the
// scene, every query finds nothing.
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace platform::Navigation {

bool hasMesh();
// The mesh point nearest `position` no further than `maxDistance` away.
std::optional<glm::vec3> nearestPoint(glm::vec3 position, float maxDistance);
// The corners of a path between the mesh points nearest `from` and `to`, both ends included; it ends as
// near `to` as the mesh allows. Empty when either end is off the mesh.
std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to);
// The length of such a path; none when there is no path.
std::optional<float> pathLength(glm::vec3 from, glm::vec3 to);
// Builds the mesh again from the scene as it is now (at the next query or frame).
void rebuild();

} // namespace platform::Navigation
