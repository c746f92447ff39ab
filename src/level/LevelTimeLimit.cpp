/*
 * On start, hands its limit to the level controller as the time left and writes it on the timer
 * text; LevelTimer counts down from there.
 */
#include "level/LevelTimeLimit.h"

#include "level/GameManager.h"
#include "level/SceneWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <cmath>
#include <cstdio>

DECLARE_COMPONENT(LevelTimeLimit, platform::Component) {
    type.field("seconds", &LevelTimeLimit::seconds);
}

void LevelTimeLimit::onStart() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        platform::log::warning("a level time limit without a level controller in the scene");
        return;
    }
    // Zero or less means no limit: neither the controller's timer nor the badge is touched.
    if (seconds <= 0) return;
    // A timer already running (a rewarded video's) is the player's: it is not cut short.
    if (gm->m_leftTime > 0) return;
    gm->m_leftTime = seconds;
    // Rounded up so that a fraction still counts as a second: 90.5 becomes 91 and reads "01:31".
    const int whole = static_cast<int>(std::ceil(seconds));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%02d:%02d", whole / 60, whole % 60);
    setText(gm->m_text, shown);
    setShown(gm->timeImage, true);
}
