/*
 * Prepares the city for free mode and gives other code a shared instance to reach it by. On start
 * it checks the play mode, and only in free mode does it clear a leftover mission flag, hide the
 * campaign level holder and show both sets of pickup spots. The form-switch buttons are hidden
 * separately, when OffTransformations is called.
 */
#include "freemode/My_Freemode_Handler.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

platform::Ref<My_Freemode_Handler> My_Freemode_Handler::instance;

DECLARE_COMPONENT(My_Freemode_Handler, platform::Component) {
    type.staticField("instance", &My_Freemode_Handler::instance)
        .field("deerpickup", &My_Freemode_Handler::deerpickup)
        .field("carpickup", &My_Freemode_Handler::carpickup)
        .field("levelinstantiationholder", &My_Freemode_Handler::levelinstantiationholder)
        .field("transformationbtns", &My_Freemode_Handler::transformationbtns)
        .op("OffTransformations", &My_Freemode_Handler::OffTransformations);
}

namespace {
void freemodeHandlerShow(const platform::ObjectRef& ref, bool shown) {
    if (platform::SceneObject* o = ref.get()) o->setActive(shown);
}
} // namespace

void My_Freemode_Handler::onStart() {
    // Set before the mode check, so the instance can be found in every play mode.
    instance = this;
    if (Preferences::Instance().Mode() != PlayMode::Free) return;
    // The flag outlives the scene: a mission running when the last game ended runs no more here.
    FreemodeMissionGenerator::MissionActive = false;
    freemodeHandlerShow(levelinstantiationholder, false);
    for (const platform::ObjectRef& spot : deerpickup)
        freemodeHandlerShow(spot, true);
    for (const platform::ObjectRef& spot : carpickup)
        freemodeHandlerShow(spot, true);
}

void My_Freemode_Handler::onDestroy() {
    // Cleared only while it still points here; a handler that has started since keeps its place.
    if (instance.get() == this) instance = {};
}

void My_Freemode_Handler::OffTransformations() {
    for (const platform::ObjectRef& button : transformationbtns)
        freemodeHandlerShow(button, false);
}
