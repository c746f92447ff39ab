#include "level/AutoLateStart.h"

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "progress/Preferences.h"

#include <algorithm>

// After every other start call, so the level holders have picked the level first.
DECLARE_COMPONENT(AutoLateStart, platform::Component) {
    type.priority(100).field("modes", &AutoLateStart::modes);
}

void AutoLateStart::onStart() {
    if (std::find(modes.begin(), modes.end(), Preferences::Instance().Mode()) == modes.end()) return;
    if (GameManager* manager = GameManager::instance.get())
        manager->LateStart();
    else
        platform::log::warning("no level controller in the scene: the level does not start");
}
