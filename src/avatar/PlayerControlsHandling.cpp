/*
 * Sets the active state of the control set that the form switcher holds, using the stored LM
 * level; the switcher must already be registered as switchPlayerSc::instance when falserbcontrols
 * is called.
 */
#include "avatar/PlayerControlsHandling.h"

#include "avatar/switchPlayerSc.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

platform::Ref<PlayerControlsHandling> PlayerControlsHandling::instance;

DECLARE_COMPONENT(PlayerControlsHandling, platform::Component) {
    type.staticField("instance", &PlayerControlsHandling::instance)
        .op("falserbcontrols", &PlayerControlsHandling::falserbcontrols);
}

bool PlayerControlsHandling::startsWithoutControls(int lmLevel) {
    return lmLevel == 63 || lmLevel == 113 || lmLevel == 133 || lmLevel == 333;
}

void PlayerControlsHandling::falserbcontrols() {
    switchPlayerSc* switcher = switchPlayerSc::instance.get();
    // A missing switcher and a switcher with no control set both end up as null, so one check
    // covers both.
    platform::SceneObject* controls = switcher ? switcher->rbControls.get() : nullptr;
    if (!controls) {
        platform::log::warning("no robot control set to show or hide: the form switcher has none");
        return;
    }
    // This also turns the set back on: level 63 hides it, level 64 shows it.
    controls->setActive(!startsWithoutControls(Preferences::Instance().LevelMissionLM()));
}
