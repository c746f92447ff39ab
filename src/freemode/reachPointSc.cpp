/*
 * Handles the avatar reaching the point, in two halves. Contact with the hit box shows the
 * transform button and the message, raises the shared reachPoint flag, hides one set of objects
 * and finally hides the point itself. Three seconds later the scheduled showThings reveals the
 * other set.
 */
#include "freemode/reachPointSc.h"

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Contact.h"

bool reachPointSc::reachPoint = false;

DECLARE_COMPONENT(reachPointSc, platform::Component) {
    type.staticField("reachPoint", &reachPointSc::reachPoint)
        .field("btnToTransform", &reachPointSc::btnToTransform)
        .field("msgTodisplay", &reachPointSc::msgTodisplay)
        .field("thingsToOff", &reachPointSc::thingsToOff)
        .field("showThingsArray", &reachPointSc::showThingsArray)
        .op("showThings", &reachPointSc::showThings);
}

void reachPointSc::onStart() {
    // The flag is static and outlives the scene, so a point reached in an earlier game must not
    // count in this one.
    reachPoint = false;
}

void reachPointSc::onTriggerEntry(const platform::Contact& contact) {
    if (!contact.hasTag("HitBox")) return;
    if (platform::SceneObject* button = btnToTransform.get()) button->setActive(true);
    if (GameManager* gm = GameManager::instance.get())
        gm->SecondMshShw(msgTodisplay, 3.0f);
    else
        platform::log::warning(object().path(), ":reachPointSc: no level controller to show the message");
    // Raised even when no controller could show the message: reaching the point does not depend on
    // it.
    reachPoint = true;
    for (const platform::ObjectRef& ref : thingsToOff)
        if (platform::SceneObject* o = ref.get()) o->setActive(false);
    if (auto* marker = object().getComponentInChildren<platform::MinimapMarker>(true)) marker->Remove();
    // A scheduled call keeps running on a hidden object, where a timed sequence would stop.
    schedule("showThings", 3.0);
    // Hidden last, once the minimap marker is removed and the delayed call is scheduled.
    object().setActive(false);
}

void reachPointSc::showThings() {
    for (const platform::ObjectRef& ref : showThingsArray)
        if (platform::SceneObject* o = ref.get()) o->setActive(true);
}
