#include "platform/camera/CameraCollision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform::camera {

bool isWithin(const SceneObject* object, const SceneObject* root) {
    if (!root) return false;
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

glm::vec3 keepOutOfWalls(glm::vec3 pivot, glm::vec3 wanted, const SceneObject* ignored, float margin) {
    const glm::vec3 offset = wanted - pivot;
    const float length = glm::length(offset);
    if (!(length > 1e-4f)) return wanted;
    const glm::vec3 direction = offset / length;
    margin = std::max(margin, 0.0f);
    float reach = length;
    // Triggers are left out: a camera passes through pickups and zones. The ray catches a wall the ball
    // already touches at the pivot, which a sweep lets by.
    for (const RaycastHit& hit : Physics::raycastAll(pivot, direction, length, Physics::allLayers, false)) {
        if (isWithin(hit.object, ignored)) continue;
        reach = std::max(hit.distance - margin, 0.0f);
        break;
    }
    if (margin > 0 && reach > 0) {
        // A ball: its height below twice its radius.
        const UprightCapsule ball{pivot, margin, 0.0f};
        if (const std::optional<ShapeHit> hit =
                Physics::capsuleCast(ball, direction, reach, Physics::allLayers, ignored, false))
            reach = std::min(reach, std::max(hit->distance, 0.0f));
    }
    return reach >= length ? wanted : pivot + direction * reach;
}

glm::vec3 keepClear(glm::vec3 pivot, glm::vec3 wanted, const SceneObject* ignored, float margin, float nearest) {
    const glm::vec3 at = keepOutOfWalls(pivot, wanted, ignored, margin);
    const glm::vec3 back = at - pivot;
    const float close = glm::length(back);
    if (!(nearest > 0) || close >= nearest) return at;
    const float rise = std::sqrt(nearest * nearest - close * close);
    const glm::vec3 top = keepOutOfWalls(pivot, pivot + glm::vec3(0, rise, 0), ignored, margin);
    return keepOutOfWalls(top, top + back, ignored, margin);
}

float clearance(const SceneObject& rig, float margin) {
    const Camera* lens = rig.getComponentInChildren<Camera>(true);
    if (!lens) return margin;
    constexpr float widest = 21.0f / 9.0f;
    const float halfHeight = std::tan(glm::radians(std::clamp(lens->fieldOfView, 1.0f, 179.0f)) / 2);
    const float corner = lens->nearClip * std::sqrt(1 + halfHeight * halfHeight * (1 + widest * widest));
    return std::max(margin, corner);
}

glm::vec3 lookDirection(float yawDegrees, float pitchDegrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    return yaw * pitch * glm::vec3(0, 0, 1);
}

void lookAt(SceneObject& object, glm::vec3 point) {
    const glm::vec3 offset = point - object.position();
    const float length = glm::length(offset);
    if (!(length > 1e-5f)) return;
    const glm::vec3 direction = offset / length;
    // Straight up or down, +Y cannot be the picture's up: keep the object's own forward as up instead.
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(direction, up)) > 0.9999f) up = object.forward();
    // A left-handed look rotation turns +Z toward the direction with +X to the right, as our objects do.
    object.setRotation(glm::quatLookAtLH(direction, up));
}

} // namespace platform::camera
