/*
 * Moves its own object once per late frame, starting from where the object stands now. Yaw and
 * height are each eased toward the target's values, the position is rebuilt from the eased yaw,
 * and the object is then turned to face the target.
 */
#include "avatar/animalsFollowCam.h"

#include "avatar/CameraEasing.h"

#include "platform/camera/CameraCollision.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

DECLARE_COMPONENT(animalsFollowCam, platform::Component) {
    type.field("target", &animalsFollowCam::target)
        .field("distance", &animalsFollowCam::distance)
        .field("height", &animalsFollowCam::height)
        .field("heightDamping", &animalsFollowCam::heightDamping)
        .field("rotationDamping", &animalsFollowCam::rotationDamping);
}

namespace {
// Along the shorter arc, in degrees.
float lerpAngle(float from, float to, float t) {
    // The remainder lies between -360 and 360, so one correction of a full turn is enough: from
    // 350 to 10 gives -340, which becomes +20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    // The clamp keeps a long frame from swinging past the wanted angle.
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void animalsFollowCam::onLateFrame() {
    platform::SceneObject* followed = target.get();
    if (!followed) return;
    platform::SceneObject& self = object();
    const float seconds = static_cast<float>(platform::Time::delta());

    const float wantedYaw = followed->eulerAngles().y;
    const float wantedHeight = followed->position().y + height;
    const float yaw = lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * seconds);
    const float currentHeight = easeToward(self.position().y, wantedHeight, heightDamping * seconds);

    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // Only the yaw enters here, so the target's pitch and roll do not move the camera. The y of
    // this result is replaced by the eased height on the next line.
    glm::vec3 position = followed->position() - turn * glm::vec3(0, 0, 1) * distance;
    position.y = currentHeight;
    self.setPosition(position);
    platform::camera::lookAt(self, followed->position());
}
