/*
 * Enables the image whenever the component is switched on, provided campaignOrFreeMode accepts the
 * current mode. In other modes the image keeps the state it had; it is not hidden here.
 */
#include "opponents/enableobject.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(enableobject, platform::Component) {}

bool campaignOrFreeMode() {
    const int mode = Preferences::Instance().Mode();
    return mode == 10 || mode == 3 || mode == 4; // LM campaign, TM campaign, free mode
}

void enableobject::onEnabled() {
    if (!campaignOrFreeMode()) return;
    if (auto* image = object().getComponent<platform::Image>())
        image->setEnabled(true);
    else
        platform::log::warning(object().path(), ":enableobject: no image to show");
}
