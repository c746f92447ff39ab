#include "platform/camera/CameraCollision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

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
    // Triggers are left out: a camera passes through pickups and zones.
    for (const RaycastHit& hit : Physics::raycastAll(pivot, direction, length, Physics::allLayers, false)) {
        if (isWithin(hit.object, ignored)) continue;
        return pivot + direction * std::max(hit.distance - std::max(margin, 0.0f), 0.0f);
    }
    return wanted;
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
