#pragma once
// A static box agents walk around: carved out of the navigation mesh (with the agents' radius to spare)
// when the mesh is built. Moving it afterwards changes nothing until the mesh is built again.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace platform {

class NavigationObstacle : public Component {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::string checkFields() const override;
};

} // namespace platform
