/*
 * Copies this component's enable and disable events onto the active state of controlOn, and does
 * nothing when that reference is empty.
 */
#include "avatar/carControlOnSc.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(carControlOnSc, platform::Component) {
    type.field("controlOn", &carControlOnSc::controlOn);
}

void carControlOnSc::onEnabled() {
    if (platform::SceneObject* group = controlOn.get()) group->setActive(true);
}

void carControlOnSc::onDisabled() {
    if (platform::SceneObject* group = controlOn.get()) group->setActive(false);
}
