/*
 * Runs the countdown on the controller's own fields, m_leftTime, Minutes and Seconds, and holds no
 * time itself. tick() does nothing at 0 or below, so setting m_leftTime above 0, as extend() does,
 * is what starts the clock.
 */
#include "level/LevelTimer.h"

#include "level/GameManager.h"
#include "level/SceneWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediation.h"

#include <cmath>
#include <cstdio>

void LevelTimer::tick() {
    GameManager& gm = gm_;
    if (!(gm.m_leftTime > 0 && !gm.end_.completing() && gm.inPlay())) return;
    gm.m_leftTime -= static_cast<float>(platform::Time::delta());
    // With 75.5 s left, Minutes is 1 and Seconds is 15, shown as "01:15".
    gm.Minutes = static_cast<int>(std::floor(gm.m_leftTime / 60.0f));
    gm.Seconds = static_cast<int>(std::floor(std::fmod(gm.m_leftTime, 60.0f)));
    if (gm.m_leftTime > 0) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%02d:%02d", gm.Minutes, gm.Seconds);
        setText(gm.m_text, shown);
    } else if (!gm.giver_.timeUp()) {
        // Reached only when free mode has not taken care of the expiry itself.
        gm.GameOver();
    }
}

// Adds up the whole minutes and seconds that tick() rewrites as it counts: 1 and 15 give 75.
int LevelTimer::initialTime() const {
    return gm_.Minutes * 60 + gm_.Seconds;
}

void LevelTimer::askForMoreTime() {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    if (ads.isRewardedReady(0)) ads.showRewarded(0);
}

void LevelTimer::extend() {
    gm_.m_leftTime = 120.0f;
    setShown(gm_.timeImage, true);
}
