/*
 * Enables the minimap controller when the component is switched on, using the same mode test as
 * enableobject. In other modes the minimap keeps the state it had.
 */
#include "opponents/enableobject1.h"

#include "opponents/enableobject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapController.h"

DECLARE_COMPONENT(enableobject1, platform::Component) {}

void enableobject1::onEnabled() {
    if (!campaignOrFreeMode()) return;
    if (auto* map = object().getComponent<platform::MinimapController>())
        map->setEnabled(true);
    else
        platform::log::warning(object().path(), ":enableobject1: no minimap to switch on");
}
