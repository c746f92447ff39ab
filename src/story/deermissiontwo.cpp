/*
 * Shows a popup while something tagged HitBox is inside the trigger and hides it when one leaves.
 */
#include "story/deermissiontwo.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/ui/Image.h"

DECLARE_COMPONENT(deermissiontwo, platform::Component) {
    type.field("missionpopup", &deermissiontwo::missionpopup);
}

void deermissiontwo::showPopup(bool shown) {
    if (platform::Image* popup = missionpopup.get()) popup->object().setActive(shown);
}

void deermissiontwo::onTriggerStay(const platform::Contact& contact) {
    if (contact.hasTag("HitBox")) showPopup(true);
}

// If a second HitBox is still inside, its next stay call shows the popup again.
void deermissiontwo::onTriggerExit(const platform::Contact& contact) {
    if (contact.hasTag("HitBox")) showPopup(false);
}
