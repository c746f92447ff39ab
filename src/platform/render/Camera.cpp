/*
 * Builds view and projection matrices from a scene object's pose and the camera's own fields.
 * Enabling and disabling add the camera to the render world's list and take it out again, and
 * main() passes on that world's pick, or nullptr while there is no world. Ranges are kept twice:
 * checkFields words a complaint, projectionMatrix clamps.
 */
#include "platform/render/Camera.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

DECLARE_COMPONENT(Camera, Component) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

Camera* Camera::main() {
    RenderWorld* world = RenderWorld::find();
    return world ? world->mainCamera() : nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    // GL looks down -Z with +X right; the game looks down +Z with +X right, so the view mirrors Z.
    const SceneObject& o = object();
    // Applied right to left: move, turn, then mirror. A point 5 units ahead of the camera ends at
    // z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(o.rotation())) *
           glm::translate(glm::mat4(1.0f), -o.position());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Clamping keeps the matrix finite: with both clips at 0 the planes become 0.01 and 0.01001.
    const float nearPlane = std::max(nearClip, 0.01f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

void Camera::onEnabled() {
    RenderWorld::current().cameras().add(*this);
}
void Camera::onDisabled() {
    RenderWorld::current().cameras().remove(*this);
}

std::string Camera::checkFields() const {
    // The negated comparisons make NaN fail too.
    if (!(fieldOfView > 0 && fieldOfView < 180)) return "fieldOfView: must lie between 0 and 180 degrees";
    if (!(nearClip > 0)) return "nearClip: must be above 0";
    if (!(farClip > nearClip)) return "farClip: must be beyond nearClip";
    return {};
}

} // namespace platform
