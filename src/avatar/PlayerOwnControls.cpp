/*
 * Sets the starting visibility of the control groups once, in onStart; nothing here switches them
 * again later.
 */
#include "avatar/PlayerOwnControls.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(PlayerOwnControls, platform::Component) {
    type.field("playerControls", &PlayerOwnControls::playerControls)
        .field("othercontrols", &PlayerOwnControls::othercontrols);
}

void PlayerOwnControls::onStart() {
    if (platform::SceneObject* own = playerControls.get()) own->setActive(true);
    // This loop runs last, so a group listed here and also as playerControls ends up hidden.
    for (const platform::ObjectRef& other : othercontrols)
        if (platform::SceneObject* o = other.get()) o->setActive(false);
}
