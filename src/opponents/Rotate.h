#pragma once
// Spins its object about the vertical at 100 degrees a second of game time: pickups on their stands.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

class Rotate : public platform::Component {
  public:
    static constexpr float degreesPerSecond = 100.0f;

    glm::vec3 eulerAngles() const { return angle; }

    void onStart() override;
    void onFrame() override;

  private:
    glm::vec3 angle{0.0f};
};
