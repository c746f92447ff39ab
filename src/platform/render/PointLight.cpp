/*
 * Puts a lamp on the render world's list of point lights while it is enabled, so that collecting a
 * frame meets enabled lamps only.
 */
#include "platform/render/PointLight.h"

#include "platform/core/Reflection.h"
#include "platform/render/RenderWorld.h"

namespace platform {

DECLARE_COMPONENT(PointLight, Component) {
    type.field("color", &PointLight::color)
        .field("intensity", &PointLight::intensity)
        .field("range", &PointLight::range)
        .field("darkOnly", &PointLight::darkOnly);
}

void PointLight::onEnabled() {
    RenderWorld::current().pointLights().add(*this);
}
void PointLight::onDisabled() {
    RenderWorld::current().pointLights().remove(*this);
}

std::string PointLight::checkFields() const {
    // Written as a negation so that NaN is refused too.
    if (!(range > 0)) return "range: must be above 0";
    return {};
}

} // namespace platform
