#pragma once
// A point of view. The frame is drawn from the main camera: of the enabled cameras on shown objects, the
// one with the highest depth; among equal depths, the one enabled last, so showing a cut-scene camera takes
// the view and hiding it hands the view back. It looks along its object's forward (+Z), with +X to the
// right of the picture and +Y up.
#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>

namespace platform {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;

    // The camera the frame is drawn from, or nullptr when no camera is on.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;
};

} // namespace platform
