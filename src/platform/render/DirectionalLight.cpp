/*
 * Offers a light's colour, strength and heading to the frame: the render world lists it from
 * onEnabled to onDisabled, and the direction is read afresh from the object's rotation on each
 * call.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace platform {

DECLARE_COMPONENT(DirectionalLight, Component) {
    type.field("color", &DirectionalLight::color).field("intensity", &DirectionalLight::intensity);
}

glm::vec3 DirectionalLight::direction() const {
    return object().forward();
}

void DirectionalLight::onEnabled() {
    RenderWorld::current().lights().add(*this);
}
void DirectionalLight::onDisabled() {
    RenderWorld::current().lights().remove(*this);
}

} // namespace platform
