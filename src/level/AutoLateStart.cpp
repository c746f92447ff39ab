#include "level/AutoLateStart.h"

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

// After every other start call, so the level holders have picked the level first.
DECLARE_COMPONENT(AutoLateStart, platform::Component) { type.priority(100); }

void AutoLateStart::onStart() {
    if (GameManager* manager = GameManager::instance.get()) manager->LateStart();
    else platform::log::warning("no level controller in the scene: the level does not start");
}
