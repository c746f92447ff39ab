/*
 * Reads the current mode from Preferences and switches on the button lists that belong to it. The
 * static instance, set in onStart and cleared in onDestroy, is how other code can reach the
 * component.
 */
#include "avatar/powerHandlerforTFmode.h"

#include "level/PlayMode.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

platform::Ref<powerHandlerforTFmode> powerHandlerforTFmode::instance;

DECLARE_COMPONENT(powerHandlerforTFmode, platform::Component) {
    type.field("deerpowers", &powerHandlerforTFmode::deerpowers)
        .field("carpowers", &powerHandlerforTFmode::carpowers)
        .field("robotPoers", &powerHandlerforTFmode::robotPoers)
        .staticField("instance", &powerHandlerforTFmode::instance)
        .op("powerEnabler", &powerHandlerforTFmode::powerEnabler);
}

namespace {
void showPowerButtons(const std::vector<platform::ObjectRef>& buttons) {
    for (const auto& b : buttons)
        if (platform::SceneObject* o = b.get()) o->setActive(true);
}
} // namespace

void powerHandlerforTFmode::powerEnabler() {
    const int mode = Preferences::Instance().Mode();
    // Buttons are only switched on here, not off: in a mode other than these two both tests fail
    // and every button stays as it was.
    if (mode == PlayMode::TM) {
        showPowerButtons(deerpowers);
    } else if (mode == PlayMode::Free) {
        showPowerButtons(deerpowers);
        showPowerButtons(robotPoers);
        showPowerButtons(carpowers);
    }
}
