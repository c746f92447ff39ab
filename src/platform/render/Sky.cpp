/*
 * Registers the sky's fields by name and keeps the component in the render world's list of skies
 * while it is enabled, which is where the lookup of the sky in use ends up.
 */
#include "platform/render/Sky.h"

#include "platform/core/Reflection.h"
#include "platform/render/RenderWorld.h"

namespace platform {

DECLARE_RECORD(SkyMaterial) {
    type.field("topColor", &SkyMaterial::topColor)
        .field("horizonColor", &SkyMaterial::horizonColor)
        .field("groundColor", &SkyMaterial::groundColor);
}

DECLARE_COMPONENT(Sky, Component) {
    type.field("material", &Sky::material)
        .field("ambientColor", &Sky::ambientColor)
        .field("fog", &Sky::fog)
        .field("fogColor", &Sky::fogColor)
        .field("fogStart", &Sky::fogStart)
        .field("fogEnd", &Sky::fogEnd);
}

// Uses find(), not RenderWorld::current(), so asking without a running engine gives nullptr
// instead of throwing.
Sky* Sky::current() {
    RenderWorld* world = RenderWorld::find();
    return world ? world->currentSky() : nullptr;
}

void Sky::onEnabled() {
    RenderWorld::current().skies().add(*this);
}
void Sky::onDisabled() {
    RenderWorld::current().skies().remove(*this);
}

// Equal distances are refused too, and the negated test also catches NaN. Without fog the
// distances are not checked.
std::string Sky::checkFields() const {
    if (fog && !(fogEnd > fogStart)) return "fogEnd: must be beyond fogStart";
    return {};
}

} // namespace platform
