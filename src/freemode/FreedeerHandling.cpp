#include "freemode/FreedeerHandling.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"

DECLARE_COMPONENT(FreedeerHandling, platform::Component) {
    type.field("missionpopup", &FreedeerHandling::missionpopup);
}

// In the city the spot is its own marker: an accepted offer hides every marker, so the spot's trigger goes
// with it and the panel cannot come back under the avatar until the markers are shown again.
void FreedeerHandling::onTriggerStay(const platform::Contact& contact) {
    if (!contact.hasTag("HitBox")) return;
    if (platform::SceneObject* panel = missionpopup.get()) panel->setActive(true);
}

void FreedeerHandling::onTriggerExit(const platform::Contact& contact) {
    if (!contact.hasTag("HitBox")) return;
    if (platform::SceneObject* panel = missionpopup.get()) panel->setActive(false);
}
