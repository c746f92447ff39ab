/*
 * Shows one level object out of a list at start, chosen by a level number in the saved record.
 * onStart() drives both holders; the derived one only changes which number is read and where a
 * test level is stored, through the two virtual methods.
 */
#include "level/LevelManager.h"

#include "level/PlayMode.h"
#include "level/SceneWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelManager, platform::Component) {
    type.field("Levels", &LevelManager::Levels)
        .field("isTesting", &LevelManager::isTesting)
        .field("TestLevel", &LevelManager::TestLevel);
}

DECLARE_COMPONENT(LevelManagerMissions, LevelManager) {}

void LevelManager::onStart() {
    if (isTesting) {
        // TestLevel counts from one, so 3 asks for index 2. The early return skips the loop below.
        storeLevel(TestLevel);
        showEntry(Levels, TestLevel - 1, "Levels");
        return;
    }
    const int level = currentLevel();
    // An out-of-range level is only reported: the loop then matches no entry and switches them all
    // off.
    if (level < 1 || static_cast<std::size_t>(level) > Levels.size())
        platform::log::warning(object().path(), " holds no level ", level, " (", Levels.size(), " levels)");
    for (std::size_t i = 0; i < Levels.size(); ++i) setShown(Levels[i], static_cast<int>(i) + 1 == level);
}

int LevelManager::currentLevel() const { return Preferences::Instance().Level(); }
void LevelManager::storeLevel(int level) { Preferences::Instance().SetLevel(level); }

int LevelManagerMissions::currentLevel() const {
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::LM) return record.LevelMissionLM();
    if (record.Mode() == PlayMode::TM) return record.LevelMissionTM();
    // Modes other than LM and TM fall back to the mission number.
    return record.LevelMission();
}

// The test level goes into the mission number, whichever campaign is played.
void LevelManagerMissions::storeLevel(int level) { Preferences::Instance().SetLevelMission(level); }
