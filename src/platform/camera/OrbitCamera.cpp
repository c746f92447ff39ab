/*
 * Keeps a yaw and a pitch, turns them by the player's look input each late frame and rebuilds the
 * rig's position from them and the target. Enabling resets both angles, and both hooks end in
 * place(), which shortens the wanted offset for walls and then aims the rig. The distance left
 * after walls is only recorded for readers, so the camera is back at full distance as soon as the
 * wall is gone.
 */
#include "platform/camera/OrbitCamera.h"

#include "platform/camera/CameraCollision.h"
#include "platform/camera/LookInput.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(OrbitCamera, Component) {
    type.field("defaultDistance", &OrbitCamera::defaultDistance)
        .field("mainTarget", &OrbitCamera::mainTarget)
        .field("lookHeight", &OrbitCamera::lookHeight)
        .field("startPitch", &OrbitCamera::startPitch)
        .field("minPitch", &OrbitCamera::minPitch)
        .field("maxPitch", &OrbitCamera::maxPitch)
        .field("sensitivity", &OrbitCamera::sensitivity)
        .field("sensitivityKey", &OrbitCamera::sensitivityKey)
        .field("wallMargin", &OrbitCamera::wallMargin)
        .field("nearestDistance", &OrbitCamera::nearestDistance)
        .readOnly("yaw", &OrbitCamera::yaw)
        .readOnly("pitch", &OrbitCamera::pitch)
        .readOnly("distance", &OrbitCamera::distance);
}

void OrbitCamera::onEnabled() {
    sensitivity = camera::storedSensitivity(sensitivityKey, sensitivity);
    SceneObject* target = mainTarget.get();
    if (!target) {
        log::warning(object().path(), ": OrbitCamera enabled without a main target; the camera stays put");
        return;
    }
    // Behind: looking the way the target faces.
    yaw_ = target->eulerAngles().y;
    // std::clamp needs its low bound not above its high one, so the two limits are put in order
    // first.
    pitch_ = std::clamp(startPitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    place(*target);
}

void OrbitCamera::onLateFrame() {
    SceneObject* target = mainTarget.get();
    if (!target) return; // warned when enabled; a target set later is followed from then on
    const camera::LookTurn turn = camera::lookInput(sensitivity, Time::delta());
    yaw_ += turn.yaw;
    // Wraps yaw into one turn, so it cannot grow until a float loses precision: -30 has floor -1
    // and becomes 330, 725 has floor 2 and becomes 5.
    yaw_ -= 360.0f * std::floor(yaw_ / 360.0f);
    pitch_ = std::clamp(pitch_ + turn.pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    place(*target);
}

void OrbitCamera::place(SceneObject& target) {
    const glm::vec3 pivot = target.position() + glm::vec3(0, lookHeight, 0);
    // The look direction runs from camera to pivot, so it is subtracted: yaw 0, pitch 0 and
    // distance 6 put the camera 6 along -Z, and a positive pitch raises it.
    const glm::vec3 wanted = pivot - camera::lookDirection(yaw_, pitch_) * std::max(defaultDistance, 0.0f);
    SceneObject& rig = object();
    const glm::vec3 at =
        camera::keepClear(pivot, wanted, &target, camera::clearance(rig, wallMargin), nearestDistance);
    distance_ = glm::length(at - pivot);
    rig.setPosition(at);
    // lookAt measures from the rig's current position, so the move has to come first.
    camera::lookAt(rig, pivot);
}

std::string OrbitCamera::checkFields() const {
    if (!(defaultDistance >= 0)) return "defaultDistance: must not be negative";
    // Negated tests also reject NaN, which fails every comparison.
    if (!(minPitch >= -89 && maxPitch <= 89 && minPitch <= maxPitch))
        return "minPitch, maxPitch: must lie between -89 and 89 degrees, the first not above the second";
    if (!(wallMargin >= 0)) return "wallMargin: must not be negative";
    if (!(nearestDistance >= 0)) return "nearestDistance: must not be negative";
    return {};
}

} // namespace platform
