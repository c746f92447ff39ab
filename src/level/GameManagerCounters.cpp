// The objective counters: every campaign's kills and scores, the mission givers' targets, and the
// free-mode offer missions.
#include "level/GameManager.h"

#include "avatar/FindclosestEnemy.h"
#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdMediation.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

namespace {
std::string countLine(int count, int total) { return std::to_string(count) + " / " + std::to_string(total); }

// The win test and the opening HUD line have separate numbers because they differ in two rows:
// level 6 opens with 5 on display but is won at 6 kills, and level 10 opens with 9 and is won at
// 10.
struct LmTarget {
    int shownAtStart, killsToWin;
};
LmTarget lmTarget(int level) {
    static const LmTarget table[] = {{3, 3},   {4, 4},   {4, 4},   {5, 5},   {6, 6},   {5, 6},   {6, 6},   {8, 8},
                                     {6, 6},   {9, 10},  {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}};
    // Levels count from 1 and the table from 0, so level 1 reads table[0] and level 15 reads
    // table[14]. Changing the table's length means changing this bound too.
    if (level >= 1 && level <= 15) return table[level - 1];
    return {18, 18}; // 16 and above (and a level number the record should never hold)
}
} // namespace

int GameManager::lmKillsToWin(int level) { return lmTarget(level).killsToWin; }
int GameManager::lmShownAtStart(int level) { return lmTarget(level).shownAtStart; }

// Starts a new count: the three counters go back to zero together with the new totals, so nothing
// destroyed for an earlier mission carries over. The HUD lines are not rewritten here;
// MissionAccept does that.
void GameManager::SetTargetEnemies(int Enemies, int snipers, int cars, float TimeValue) {
    killEnemise = destroySniper = destroyCars = 0;
    totalEnemies = Enemies;
    totalSnipers = snipers;
    totalCars = cars;
    m_leftTime = TimeValue;
}

// Keeps two separate counts. In LM mode number rises with every kill and ends the level through
// LevelCompleteLM; killEnemise rises in any mode, but stops at totalEnemies. Reaching totalEnemies
// only sets freeAnimals, so the level is not completed by that count here.
void GameManager::KillEnemies() {
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::LM) {
        ++number;
        const int toWin = lmKillsToWin(record.LevelMissionLM());
        // Kills after the target call LevelCompleteLM again, which is harmless because
        // beginCompletion ignores repeats.
        if (number >= toWin) LevelCompleteLM();
        else setText(targetShown, "Target " + countLine(number, toWin));
    }
    if (killEnemise < totalEnemies) {
        ++killEnemise;
        const char* prefix = record.Mode() == PlayMode::Mission ? "Target " : "Robots          ";
        setText(targetShown, prefix + countLine(killEnemise, totalEnemies));
    }
    if (killEnemise == totalEnemies) freeAnimals = true;
}

// Uses the same capped count as KillEnemies, but reaching the total completes the level at once.
// With a total of 0 the first call already completes it.
void GameManager::KillEnemiesWithoutRescue() {
    if (killEnemise < totalEnemies) {
        ++killEnemise;
        setText(targetShown, countLine(killEnemise, totalEnemies));
    }
    if (killEnemise == totalEnemies) LevelComplete();
}

// x may carry the count past the total: at 8 of 10, a call with 5 shows "Target 13 / 10" and
// completes the level. That is why the final test is >= and not ==.
void GameManager::TargetFun(int x) {
    if (AchiveTarget < totalTarget) {
        AchiveTarget += x;
        setText(targetShown, "Target " + countLine(AchiveTarget, totalTarget));
    }
    if (AchiveTarget >= totalTarget) LevelComplete();
}

void GameManager::scoreCountTM(int reward) {
    _scroeee += reward;
    if (scoreText) setShown(platform::ObjectRef(&scoreText->object()), true);
    const int level = Preferences::Instance().LevelMissionTM();
    // The level is checked before it becomes an index, since level 0 would turn into -1. The
    // points are already added by then, so a missing record loses only the target line and the win
    // test.
    if (level < 1 || static_cast<std::size_t>(level) > MissionObjTM.size()) {
        platform::log::warning("no TM record for level ", level, " (", MissionObjTM.size(), " in the scene)");
        return;
    }
    const int target = MissionObjTM[static_cast<std::size_t>(level - 1)].ScoreToAchive;
    setText(targetShown, "Target " + countLine(_scroeee, target));
    if (_scroeee >= target) LevelCompleteTM();
}

// One count serves all three selectors, and a selector outside 1 to 5 is passed over. The goal is
// tier + 2: tier 1 shows "1 / 3" after the first call and starts the panel on the third, when
// newnum 3 exceeds tier + 1 = 2. If several selectors are in range, the last one's line stays on
// screen.
void GameManager::freemodeScoreCount() {
    ++newnum;
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const char* selector : {"DM", "RM", "CM"}) {
        const int tier = store.getInt(selector);
        if (tier < 1 || tier > 5) continue;
        setText(targetShown, "Target " + countLine(newnum, tier + 2));
        if (newnum > tier + 1) startSequence(showCompletePanel());
    }
}

platform::Sequence GameManager::showCompletePanel() {
    co_await platform::waitRealSeconds(3.0);
    setShown(missioncomplete, true);
}

// Rewrites the line without counting anything. Its goal of tier + 2 has to match the one in
// freemodeScoreCount, or the display would jump at the next count.
void GameManager::setTargetForDeerCollision() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const char* selector : {"DM", "RM", "CM"}) {
        const int tier = store.getInt(selector);
        if (tier >= 1 && tier <= 5) setText(targetShown, "Target " + countLine(newnum, tier + 2));
    }
}

// Gives null both when the form is gone and when it carries no spawner, so callers must test the
// result.
FindclosestEnemy* GameManager::spawnerOf(const platform::ObjectRef& form) {
    platform::SceneObject* o = form.get();
    return o ? o->getComponentInChildren<FindclosestEnemy>(true) : nullptr;
}

// All three forms get the same setting, so a change of form does not change whether opponents are
// spawned. Forms without a spawner are passed over.
void GameManager::setSpawners(bool enabled) {
    for (const platform::ObjectRef& form : {Player, deerPlayer, carPlayer})
        if (FindclosestEnemy* spawner = spawnerOf(form)) spawner->setEnabled(enabled);
}

void GameManager::EnablespawnerScript() { setSpawners(true); }
void GameManager::DisablespawnerScript() { setSpawners(false); }

// The count stops at its total. MissionCompleteCheckFun and GiverMission compare with ==, so a
// count that went past the total would make the mission impossible to finish.
void GameManager::destroyCarsFun() {
    if (destroyCars < totalCars) {
        ++destroyCars;
        setText(targetCars, countLine(destroyCars, totalCars));
    }
}

void GameManager::destroySnipersFunFun() {
    if (destroySniper < totalSnipers) {
        ++destroySniper;
        setText(targetSnipers, countLine(destroySniper, totalSnipers));
    }
}

// MissionActive is the switch that GiverMission::targetDestroyed looks at: until it is set here,
// destroyed targets do not count toward a giver's mission.
void GameManager::MissionAccept() {
    FreemodeMissionGenerator::MissionActive = true;
    setText(targetShown, "Robots         " + countLine(killEnemise, totalEnemies));
    setText(targetCars, countLine(destroyCars, totalCars));
    setText(targetSnipers, countLine(destroySniper, totalSnipers));
    setShown(targetImage, true);
    setShown(timeImage, true);
}

void GameManager::Missionskip() { setShown(Mission_PopUp, false); }

// The counters keep their values; the next SetTargetEnemies clears them.
void GameManager::MissionFailCancel() {
    setShown(timeImage, false);
    setShown(targetImage, false);
    FreemodeMissionGenerator::MissionActive = false;
}

void GameManager::MissionCompleteCheckFun() {
    // A kind the mission does not ask for has a total of 0 and a count of 0, so it passes by
    // itself: 5 / 5 robots, 2 / 2 cars and 0 / 0 snipers is complete.
    if (killEnemise != totalEnemies || destroyCars != totalCars || destroySniper != totalSnipers) return;
    setShown(timeImage, false);
    FreemodeMissionGenerator::MissionActive = false;
    setShown(targetImage, false);
    setShown(MissionComplete, true);
}

// Only asks for the rewarded ad and leaves m_leftTime alone. When no ad is ready, the call does
// nothing.
void GameManager::TimeIncreaseMission() {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    if (ads.isRewardedReady(0)) ads.showRewarded(0);
}
