/*
 * Counts the player's progress and, when a target is met, asks the controller to complete the
 * level or shows a free-mode panel. The counters and totals live on the controller, so this class
 * keeps no state of its own. LM and TM judge progress by a table or a scene record for the current
 * level, the other objectives by totals or stored offers. Totals must be set before counting
 * starts, since several counters stop once they reach them.
 */
#include "level/LevelObjectives.h"

#include "level/GameManager.h"

#include "avatar/FindclosestEnemy.h"
#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace {
// The accepted power offer of each form, tested in this order.
constexpr const char* offerSelectors[] = {PreferenceKeys::DeerOffer, PreferenceKeys::RobotOffer,
                                          PreferenceKeys::CarOffer};

std::string countLine(int count, int total) {
    return std::to_string(count) + " / " + std::to_string(total);
}

struct LmTarget {
    int shownAtStart, killsToWin;
};
// Levels count from one, so level 1 reads entry 0. The two numbers differ at level 6, which shows
// 5 but needs 6 kills, and at level 10, which shows 9 but needs 10.
LmTarget lmTarget(int level) {
    static const LmTarget table[] = {{3, 3}, {4, 4},  {4, 4}, {5, 5},   {6, 6},   {5, 6},   {6, 6},  {8, 8},
                                     {6, 6}, {9, 10}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}};
    if (level >= 1 && level <= 15) return table[level - 1];
    return {18, 18}; // 16 and above (and a level number the record should never hold)
}
} // namespace

int LevelObjectives::lmKillsToWin(int level) {
    return lmTarget(level).killsToWin;
}
int LevelObjectives::lmShownAtStart(int level) {
    return lmTarget(level).shownAtStart;
}

// The three counters return to zero together with the new totals, so progress from an earlier
// mission cannot count towards this one. The texts are not redrawn here; MissionAccept() writes
// them.
void LevelObjectives::SetTargetEnemies(int Enemies, int snipers, int cars, float TimeValue) {
    gm_.killEnemise = gm_.destroySniper = gm_.destroyCars = 0;
    gm_.totalEnemies = Enemies;
    gm_.totalSnipers = snipers;
    gm_.totalCars = cars;
    gm_.m_leftTime = TimeValue;
}

void LevelObjectives::KillEnemies() {
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::LM) {
        gm_.number = Balances::raised(gm_.number);
        const int toWin = lmKillsToWin(record.LevelMissionLM());
        // At LM level 1 the first two kills write 1 / 3 and 2 / 3 here, and the third calls the
        // completion instead.
        if (gm_.number >= toWin)
            gm_.LevelCompleteLM();
        else
            setText(gm_.targetShown, "Target " + countLine(gm_.number, toWin));
    }
    if (gm_.killEnemise < gm_.totalEnemies) {
        gm_.killEnemise = Balances::raised(gm_.killEnemise);
        const char* prefix = record.Mode() == PlayMode::Mission ? "Target " : "Robots          ";
        setText(gm_.targetShown, prefix + countLine(gm_.killEnemise, gm_.totalEnemies));
    }
    // Reaching the total only sets freeAnimals; this step completes no level. A total of zero
    // matches as well.
    if (gm_.killEnemise == gm_.totalEnemies) gm_.freeAnimals = true;
}

// Uses the same counter as KillEnemies(), but meeting the total completes the level at once
// instead of setting freeAnimals.
void LevelObjectives::KillEnemiesWithoutRescue() {
    if (gm_.killEnemise < gm_.totalEnemies) {
        gm_.killEnemise = Balances::raised(gm_.killEnemise);
        setText(gm_.targetShown, countLine(gm_.killEnemise, gm_.totalEnemies));
    }
    if (gm_.killEnemise == gm_.totalEnemies) gm_.LevelComplete();
}

void LevelObjectives::TargetFun(int x) {
    if (gm_.AchiveTarget < gm_.totalTarget) {
        gm_.AchiveTarget = Balances::raised(gm_.AchiveTarget, x);
        setText(gm_.targetShown, "Target " + countLine(gm_.AchiveTarget, gm_.totalTarget));
    }
    // The test is not for equality because a step of x can pass the total, as 90 raised by 20 does
    // when the total is 100.
    if (gm_.AchiveTarget >= gm_.totalTarget) gm_.LevelComplete();
}

void LevelObjectives::scoreCountTM(int reward) {
    gm_._scroeee = Balances::raised(gm_._scroeee, reward);
    if (gm_.scoreText) setShown(platform::ObjectRef(&gm_.scoreText->object()), true);
    const int level = Preferences::Instance().LevelMissionTM();
    // The range is checked before the subtraction below, since a level of 0 would otherwise wrap
    // round to a huge index. The points were already added above, so they count even when the
    // level has no record.
    if (level < 1 || static_cast<std::size_t>(level) > gm_.MissionObjTM.size()) {
        platform::log::warning("no TM record for level ", level, " (", gm_.MissionObjTM.size(),
                               " in the scene)");
        return;
    }
    const int target = gm_.MissionObjTM[static_cast<std::size_t>(level - 1)].ScoreToAchive;
    setText(gm_.targetShown, "Target " + countLine(gm_._scroeee, target));
    if (gm_._scroeee >= target) gm_.LevelCompleteTM();
}

// Each stored offer holds a tier from 1 to 5, and any other value is skipped as not accepted. Tier
// 3 shows a goal of 5 and finishes when newnum is 5, because being above tier + 1 means having
// reached tier + 2. Until then the spawners are topped up so that opponents keep coming.
void LevelObjectives::freemodeScoreCount() {
    gm_.newnum = Balances::raised(gm_.newnum);
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const char* selector : offerSelectors) {
        const int tier = store.getInt(selector);
        if (tier < 1 || tier > 5) continue;
        setText(gm_.targetShown, "Target " + countLine(gm_.newnum, tier + 2));
        if (gm_.newnum > tier + 1)
            gm_.startSequence(showCompletePanel());
        else
            keepSpawnersGoing();
    }
}

platform::Sequence LevelObjectives::showCompletePanel() {
    co_await platform::waitRealSeconds(3.0);
    setShown(gm_.missioncomplete, true);
}

void LevelObjectives::setTargetForDeerCollision() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const char* selector : offerSelectors) {
        const int tier = store.getInt(selector);
        // If two offers are set, the one later in offerSelectors leaves its text on the line.
        if (tier >= 1 && tier <= 5) setText(gm_.targetShown, "Target " + countLine(gm_.newnum, tier + 2));
    }
    // Free mode's set-up hid the line; each mission shows it again with its target.
    setShown(gm_.target_Shown, true);
}

// Null covers both an empty reference and a form without a spawner, so callers need to test only
// the result.
FindclosestEnemy* LevelObjectives::spawnerOf(const platform::ObjectRef& form) {
    platform::SceneObject* o = form.get();
    return o ? o->getComponentInChildren<FindclosestEnemy>(true) : nullptr;
}

void LevelObjectives::setSpawners(bool enabled) {
    for (const platform::ObjectRef& form : {gm_.Player, gm_.deerPlayer, gm_.carPlayer})
        if (FindclosestEnemy* spawner = spawnerOf(form)) spawner->setEnabled(enabled);
}

// Enabling alone would not help a free-mode spawner that has used up its total, so the totals are
// topped up as well.
void LevelObjectives::EnablespawnerScript() {
    setSpawners(true);
    keepSpawnersGoing();
}

// The new total is raised from the number already sent, not from the old total, so it ends above
// that number even if the total had fallen behind: 7 sent against a total of 5 gives 8.
void LevelObjectives::keepSpawnersGoing() {
    if (Preferences::Instance().Mode() != PlayMode::Free) return;
    for (const platform::ObjectRef& form : {gm_.Player, gm_.deerPlayer, gm_.carPlayer})
        if (FindclosestEnemy* spawner = spawnerOf(form))
            if (spawner->allEnemiesSpawned >= spawner->totalEnemies)
                spawner->totalEnemies = Balances::raised(spawner->allEnemiesSpawned);
}
void LevelObjectives::DisablespawnerScript() {
    setSpawners(false);
}

// Calls past the total are ignored. MissionCompleteCheckFun() depends on this, because it compares
// the counters with their totals for equality.
void LevelObjectives::destroyCarsFun() {
    if (gm_.destroyCars < gm_.totalCars) {
        gm_.destroyCars = Balances::raised(gm_.destroyCars);
        setText(gm_.targetCars, countLine(gm_.destroyCars, gm_.totalCars));
    }
}

void LevelObjectives::destroySnipersFunFun() {
    if (gm_.destroySniper < gm_.totalSnipers) {
        gm_.destroySniper = Balances::raised(gm_.destroySniper);
        setText(gm_.targetSnipers, countLine(gm_.destroySniper, gm_.totalSnipers));
    }
}

// Sets the shared MissionActive flag, which MissionFailCancel() and MissionCompleteCheckFun()
// clear again. The texts are written from the current counters before the line is shown.
void LevelObjectives::MissionAccept() {
    FreemodeMissionGenerator::MissionActive = true;
    setText(gm_.targetShown, "Robots         " + countLine(gm_.killEnemise, gm_.totalEnemies));
    setText(gm_.targetCars, countLine(gm_.destroyCars, gm_.totalCars));
    setText(gm_.targetSnipers, countLine(gm_.destroySniper, gm_.totalSnipers));
    setShown(gm_.target_Shown, true);
    setShown(gm_.targetImage, true);
    setShown(gm_.timeImage, true);
}

void LevelObjectives::Missionskip() {
    setShown(gm_.Mission_PopUp, false);
}

void LevelObjectives::MissionFailCancel() {
    setShown(gm_.timeImage, false);
    setShown(gm_.targetImage, false);
    FreemodeMissionGenerator::MissionActive = false;
}

// Raises no counter itself, so it has to be called after the counting. A mission without cars
// passes that part straight away, as 0 equals 0.
void LevelObjectives::MissionCompleteCheckFun() {
    if (gm_.killEnemise != gm_.totalEnemies || gm_.destroyCars != gm_.totalCars ||
        gm_.destroySniper != gm_.totalSnipers)
        return;
    setShown(gm_.timeImage, false);
    FreemodeMissionGenerator::MissionActive = false;
    setShown(gm_.targetImage, false);
    setShown(gm_.MissionComplete, true);
}
