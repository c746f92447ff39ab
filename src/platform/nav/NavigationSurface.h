#pragma once
// Static ground agents walk on: a box, or a list of boxes, in the object's own space (so it follows the
// object's world placement and scale). The top faces that are flat enough become the navigation mesh.
#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace platform {

// A box in its object's space.
struct NavigationBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// Each box as the world matrix that carries the unit cube (-0.5 to 0.5 on every axis) onto it.
std::vector<glm::mat4> worldBoxes(const SceneObject& object, const std::vector<NavigationBox>& boxes);
// "field: what is wrong" for a box whose sides are not all above 0; empty when all are fine.
std::string checkBoxes(const std::vector<NavigationBox>& boxes, const char* field);

class NavigationSurface : public Component {
  public:
    // Used when `boxes` is empty.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    // When given, these boxes instead (a model's parts, a street's blocks).
    std::vector<NavigationBox> boxes;

    std::vector<NavigationBox> shape() const;
    std::string checkFields() const override;
};

} // namespace platform
