#pragma once
// Sunlight or moonlight: parallel rays along its object's forward (+Z). Up to four lights add up; a night
// level turns the sun's intensity down to 0.1.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace platform {

class DirectionalLight : public Component {
  public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;

    glm::vec3 direction() const;

    void onEnabled() override;
    void onDisabled() override;
};

} // namespace platform
