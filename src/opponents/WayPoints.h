#pragma once
// The patrol list of a walking shooter: the points it walks between before it has seen the avatar.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

class WayPoints : public platform::Component {
  public:
    std::vector<glm::vec3> wP;
};
