/*
 * Trails a target by easing a pivot point and a distance separately, then placing the rig from
 * them and from a yaw and pitch kept in world space. Each late frame first settles whether that
 * state still describes the rig; after a hand-over, an outside move or a change of target,
 * takeOffset rebuilds it from where the rig stands. The position recorded at the end of a frame is
 * what the next one compares against to notice an outside move.
 */
#include "platform/camera/SmoothFollow.h"

#include "platform/camera/CameraCollision.h"
#include "platform/camera/LookInput.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/core/Damping.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(SmoothFollow, Component) {
    type.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("startPitch", &SmoothFollow::startPitch)
        .field("minPitch", &SmoothFollow::minPitch)
        .field("maxPitch", &SmoothFollow::maxPitch)
        .field("followDamping", &SmoothFollow::followDamping)
        .field("distanceDamping", &SmoothFollow::distanceDamping)
        .field("snapDistance", &SmoothFollow::snapDistance)
        .field("sensitivity", &SmoothFollow::sensitivity)
        .field("sensitivityKey", &SmoothFollow::sensitivityKey)
        .field("wallMargin", &SmoothFollow::wallMargin)
        .field("nearestDistance", &SmoothFollow::nearestDistance);
}

namespace {
OrbitCamera* orbitOn(const SceneObject& rig) {
    return rig.getComponent<OrbitCamera>();
}
} // namespace

void SmoothFollow::onEnabled() {
    sensitivity = camera::storedSensitivity(sensitivityKey, sensitivity);
    // The rig or the target may have moved while this was disabled, so the next late frame
    // measures the offset afresh.
    handedOver_ = true;
}

void SmoothFollow::takeOffset(const SceneObject& followed) {
    following_ = &followed;
    handedOver_ = false;
    // Starting at the target itself drops any lag left in the old pivot, so the angles and
    // distance below are measured from the point the rig will look at.
    pivot_ = followed.position();
    const glm::vec3 offset = object().position() - pivot_;
    distance_ = glm::length(offset);
    if (distance_ > 1e-3f) {
        const glm::vec3 toTarget = -offset / distance_;
        // These two lines undo lookDirection. A rig 4 behind and 3 above the target has offset (0,
        // 3, -4) and length 5, so toTarget is (0, -0.6, 0.8): yaw is 0 and pitch is asin(0.6),
        // about 36.9 degrees down.
        yaw_ = glm::degrees(std::atan2(toTarget.x, toTarget.z));
        // Rounding can carry the component just past 1, where asin would give NaN.
        pitch_ = glm::degrees(std::asin(std::clamp(-toTarget.y, -1.0f, 1.0f)));
    } else {
        // No direction to keep: behind the target, the way it faces.
        yaw_ = followed.eulerAngles().y;
        pitch_ = startPitch;
        distance_ = 0;
    }
}

void SmoothFollow::onLateFrame() {
    SceneObject* followed = target.get();
    if (!followed) return;
    SceneObject& rig = object();
    const OrbitCamera* orbit = orbitOn(rig);
    if (orbit && orbit->activeAndEnabled()) {
        handedOver_ = true; // take the offset it leaves once it lets go
        return;
    }
    // Moved by something else since the last frame (the orbit camera, a cut-scene, a script): go on from
    // there.
    const bool movedElsewhere = glm::length(rig.position() - placed_) > 1e-4f;
    if (handedOver_ || movedElsewhere || !(following_ == ObjectRef(followed))) takeOffset(*followed);

    const float seconds = static_cast<float>(Time::delta());
    const float low = std::min(minPitch, maxPitch), high = std::max(minPitch, maxPitch);
    const camera::LookTurn turn = camera::lookInput(sensitivity, seconds);
    yaw_ += turn.yaw;
    yaw_ -= 360.0f * std::floor(yaw_ / 360.0f);
    // This also applies to an offset just taken: a rig found steeper than the limits is brought to
    // the nearest one in the same frame.
    pitch_ = std::clamp(pitch_ + turn.pitch, low, high);

    const glm::vec3 goal = followed->position();
    if (glm::length(goal - pivot_) > snapDistance)
        pivot_ = goal;
    else
        pivot_ += (goal - pivot_) * dampedShare(followDamping, seconds);
    // Only the orbit camera's presence counts here: an enabled one has already returned above, so
    // this reads the distance of a disabled one.
    const float wantedDistance = std::max(orbit ? orbit->defaultDistance : distance, 0.0f);
    // This stays the distance before walls. keepClear shortens only the placed position, so a
    // passing wall does not disturb the easing.
    distance_ += (wantedDistance - distance_) * dampedShare(distanceDamping, seconds);

    const glm::vec3 wanted = pivot_ - camera::lookDirection(yaw_, pitch_) * distance_;
    // The point followed is usually a child of the body that carries it: that body is not a wall.
    const SceneObject* own = followed->parent() ? followed->parent() : followed;
    rig.setPosition(
        camera::keepClear(pivot_, wanted, own, camera::clearance(rig, wallMargin), nearestDistance));
    camera::lookAt(rig, pivot_);
    // Read back after the move, so a difference between the position asked for and the one the rig
    // reports is not taken for an outside move next frame.
    placed_ = rig.position();
}

std::string SmoothFollow::checkFields() const {
    if (!(distance >= 0)) return "distance: must not be negative";
    // Written as negated tests, like the others here, so that a NaN limit is refused too.
    if (!(minPitch >= -89 && maxPitch <= 89 && minPitch <= maxPitch))
        return "minPitch, maxPitch: must lie between -89 and 89 degrees, the first not above the second";
    if (!(followDamping >= 0)) return "followDamping: must not be negative";
    if (!(distanceDamping >= 0)) return "distanceDamping: must not be negative";
    if (!(wallMargin >= 0)) return "wallMargin: must not be negative";
    if (!(nearestDistance >= 0)) return "nearestDistance: must not be negative";
    return {};
}

} // namespace platform
