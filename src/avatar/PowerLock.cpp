#include "avatar/PowerLock.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(PowerLock, platform::Component) {
    type.field("lockFace", &PowerLock::lockFace);
}

void PowerLock::onEnabled() {
    if (platform::SceneObject* face = lockFace.get()) face->setActive(false);
}

void PowerLock::onDisabled() {
    // A power hidden with its whole control set stays earned: the face shows only when the set is shown
    // without the power, and the set is hidden now anyway.
    if (platform::SceneObject* face = lockFace.get()) face->setActive(true);
}
