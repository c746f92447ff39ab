/*
 * Swaps two panels when the button operation PressPlayer is called, skipping a panel whose
 * reference is empty.
 */
#include "avatar/PlayerSelection.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(PlayerSelection, platform::Component) {
    type.field("dailPlayerSelection", &PlayerSelection::dailPlayerSelection)
        .field("loading", &PlayerSelection::loading)
        .op("PressPlayer", &PlayerSelection::PressPlayer);
}

// The level number is accepted but not used.
void PlayerSelection::PressPlayer(int) {
    if (platform::SceneObject* dialog = dailPlayerSelection.get()) dialog->setActive(false);
    if (platform::SceneObject* panel = loading.get()) panel->setActive(true);
}
