/*
 * Plays the menu click, then hides one list of objects and shows another, so a single button can
 * swap panels.
 */
#include "frontend/PanelSwitch.h"

#include "frontend/CanvasMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(PanelSwitch, platform::Component) {
    type.field("show", &PanelSwitch::show)
        .field("hide", &PanelSwitch::hide)
        .op("Switch", &PanelSwitch::Switch);
}

void PanelSwitch::Switch() {
    if (CanvasMenu* menu = CanvasMenu::instance.get()) menu->BtnSound();
    // Hiding comes first, so an object in both lists ends up shown. Empty entries are passed over
    // here without a warning.
    for (const platform::ObjectRef& ref : hide)
        if (platform::SceneObject* o = ref.get()) o->setActive(false);
    for (const platform::ObjectRef& ref : show) {
        if (platform::SceneObject* o = ref.get())
            o->setActive(true);
        else
            platform::log::warning(object().path(), ":PanelSwitch: an object to show is missing");
    }
}
