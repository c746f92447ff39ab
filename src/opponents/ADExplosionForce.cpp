/*
 * Schedules the removal of its object at start, after `lifetime`; the Destroy operation asks for
 * the removal without that delay.
 */
#include "opponents/ADExplosionForce.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(ADExplosionForce, platform::Component) {
    type.op("Destroy", &ADExplosionForce::Destroy);
}

void ADExplosionForce::onStart() {
    platform::Engine::current().destroy(object(), lifetime);
}

void ADExplosionForce::Destroy() {
    platform::Engine::current().destroy(object());
}
