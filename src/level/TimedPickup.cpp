#include "level/TimedPickup.h"

#include "level/SceneWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Contact.h"

DECLARE_COMPONENT(TimedPickup, platform::Component) {}

void TimedPickup::onTriggerEntry(const platform::Contact& contact) {
    // Once only: the hit box can touch again during the second the pickup stays.
    if (taken_ || !contact.hasTag("HitBox")) return;
    taken_ = true;
    pay();
    setShown(image(), true);
    setShown(particles(), true);
    startSequence(removeSoon());
}

platform::Sequence TimedPickup::removeSoon() {
    co_await platform::waitRealSeconds(1.0);
    platform::Engine::current().destroy(object());
}
