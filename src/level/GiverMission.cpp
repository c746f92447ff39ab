/*
 * Runs a mission giver's mission in free mode, from acceptance to success, cancellation or
 * timeout. It keeps no counts of its own: destroyed targets are passed on to the GameManager
 * counters, and after each one the three counts are compared with their totals. MissionActive
 * decides whether targets count, and it is set and cleared by the GameManager methods, not here.
 * Each ending sets the time left to zero, hides the timer panel and target lines, and rests the
 * spawners unless an offer still needs them.
 */
#include "level/GiverMission.h"

#include "level/GameManager.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace {
bool giverInFreeMode() {
    return Preferences::Instance().Mode() == PlayMode::Free;
}
} // namespace

// Does not set MissionActive; targets begin to count only once GameManager::MissionAccept has done
// so.
void GiverMission::accepted() {
    if (!giverInFreeMode()) return;
    setShown(gm_.giverTimerPanel, true);
    showTargetLines(true);
    gm_.objectives_.EnablespawnerScript();
}

void GiverMission::targetDestroyed(const std::string& tag) {
    if (!giverInFreeMode() || !FreemodeMissionGenerator::MissionActive) return;
    if (tag == "Enemy") {
        gm_.objectives_.KillEnemies();
        // Spawners are kept going only while robots are still wanted, so none are asked for when
        // just cars or snipers remain.
        if (gm_.killEnemise < gm_.totalEnemies) gm_.objectives_.keepSpawnersGoing();
    } else if (tag == "traffic") {
        gm_.objectives_.destroyCarsFun();
    } else if (tag == "sniper") {
        gm_.objectives_.destroySnipersFunFun();
    } else {
        // Other tags leave before the completion test, so destroying something unrelated cannot
        // finish a mission.
        return;
    }
    // Equality is enough because the counters stop at their totals. complete leads to
    // MissionCompleteCheckFun, which clears MissionActive, so later targets are turned away above
    // and the reward is paid once.
    if (gm_.killEnemise == gm_.totalEnemies && gm_.destroyCars == gm_.totalCars &&
        gm_.destroySniper == gm_.totalSnipers)
        complete();
}

int GiverMission::reward() const {
    // The first term is widened so that the sum and the product are computed in long long and
    // cannot overflow an int before the limit is applied. With 5 robots, 2 cars, 1 sniper and 50
    // per target the reward is 400; results are held between 0 and 1000000.
    const long long targets = static_cast<long long>(gm_.totalEnemies) + gm_.totalCars + gm_.totalSnipers;
    const long long cash = targets * gm_.giverRewardPerTarget;
    return cash < 0 ? 0 : cash > 1000000 ? 1000000 : static_cast<int>(cash);
}

// The coins are earned before showBalances runs, so the refreshed balance can include them.
void GiverMission::complete() {
    const int cash = reward();
    Balances::earn(Currency::Coins, cash);
    setText(gm_.missionRewardText, "+" + std::to_string(cash));
    gm_.showBalances();
    gm_.m_leftTime = 0; // the timer stops with the mission
    gm_.objectives_.MissionCompleteCheckFun();
    setShown(gm_.giverTimerPanel, false);
    showTargetLines(false);
    stopSpawnersUnlessOffer();
}

void GiverMission::cancelled() {
    if (!giverInFreeMode()) return;
    gm_.m_leftTime = 0;
    setShown(gm_.giverTimerPanel, false);
    showTargetLines(false);
    stopSpawnersUnlessOffer();
}

// False means nothing was done and the caller must deal with the timeout itself.
bool GiverMission::timeUp() {
    if (!giverInFreeMode()) return false;
    gm_.m_leftTime = 0;
    setShown(gm_.giverTimerPanel, false);
    showTargetLines(false);
    // Has to be read before MissionFailCancel, which clears it. Only an accepted mission gets the
    // not-complete panel.
    if (FreemodeMissionGenerator::MissionActive) {
        gm_.objectives_.MissionFailCancel();
        setShown(gm_.MissionNotComplete, true);
        stopSpawnersUnlessOffer();
    } else {
        // A briefing walked away from: its time limit simply lapses.
        setShown(gm_.timeImage, false);
    }
    return true;
}

// The car and sniper lines under the robots' line, for a mission that asks for them.
void GiverMission::showTargetLines(bool shown) {
    // A total of 0 keeps its line hidden even when lines are asked for; passing false hides both.
    setShown(gm_.carsDestroyTarget, shown && gm_.totalCars > 0);
    setShown(gm_.sniperDestroyTarget, shown && gm_.totalSnipers > 0);
}

// One non-zero selector is enough to leave the spawners running, whatever its value.
void GiverMission::stopSpawnersUnlessOffer() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const char* selector :
         {PreferenceKeys::DeerOffer, PreferenceKeys::RobotOffer, PreferenceKeys::CarOffer})
        if (store.getInt(selector) != 0) return;
    gm_.objectives_.DisablespawnerScript();
}
