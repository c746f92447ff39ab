/*
 * Turns touch movement into a spin in degrees, eases that spin from frame to frame, then carries
 * the object round the root by it. The spin is worked out before the root is looked up, so it
 * keeps changing even while there is nothing to turn about.
 */
#include "avatar/CamRoate.h"

#include "avatar/CameraEasing.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

DECLARE_COMPONENT(CamRoate, platform::Component) {
    type.field("cameraRotateSpeed", &CamRoate::cameraRotateSpeed)
        .field("vehicleRoot", &CamRoate::vehicleRoot)
        .field("x", &CamRoate::x);
}

namespace {
void easeFieldOfView(platform::Camera* camera, float seconds) {
    if (camera) camera->fieldOfView = easeToward(camera->fieldOfView, 40.0f, seconds);
}
} // namespace

void CamRoate::onFrame() {
    using platform::Input;
    const float seconds = static_cast<float>(platform::Time::delta());
    platform::Camera* camera = platform::Camera::main();
    if (Input::touchCount() == 1) {
        const platform::Touch touch = Input::touch(0);
        if (touch.phase == platform::TouchPhase::Moved) {
            // The drag is capped at 2 either way before scaling: a delta of 6 at speed 5 aims for
            // 10, and a 0.02 s frame covers 0.06 of the gap, so x goes from 0 to 0.6.
            x = easeToward(x, std::clamp(touch.delta.x, -2.0f, 2.0f) * cameraRotateSpeed, 3 * seconds);
            // A view wider than 40 snaps to 40 here, while without a single finger it eases down
            // gradually.
            if (camera) camera->fieldOfView = std::clamp(camera->fieldOfView, 20.0f, 40.0f);
            easeFieldOfView(camera, seconds);
        }
    } else {
        x = easeToward(x, cameraRotateSpeed * 0.05f, 3 * seconds);
        easeFieldOfView(camera, seconds);
    }

    const platform::SceneObject* root = vehicleRoot.get();
    if (!root) {
        // Warns once per loss of the root; finding it again rearms the warning.
        if (!warned_) platform::log::warning(object().path(), ": CamRoate has no vehicleRoot to turn about");
        warned_ = true;
        return;
    }
    warned_ = false;
    // About the vertical through the root: the place swings round it and the view turns with it.
    platform::SceneObject& self = object();
    const glm::quat turn = glm::angleAxis(glm::radians(x), glm::vec3(0, 1, 0));
    const glm::vec3 pivot = root->position();
    // Only the offset from the pivot is turned, so distance and height relative to the root stay
    // the same.
    self.setPosition(pivot + turn * (self.position() - pivot));
    self.setRotation(turn * self.rotation());
}
