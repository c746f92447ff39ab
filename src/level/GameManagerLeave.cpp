// The buttons that leave a level.
#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Preferences.h"

void GameManager::showWaitPanel() {
    setShown(dialLevelComplete, false);
    showOpaque(pnWait);
}

// The record must move on before the scene is loaded, because LevelMsgInitializer reads the level
// number from it. No upper limit is checked here; a number past the scene's list ends in
// entryFor's warning.
void GameManager::NextBtn() {
    showWaitPanel();
    Preferences& record = Preferences::Instance();
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    if (record.Mode() == PlayMode::TM) record.SetLevelMissionTM(record.LevelMissionTM() + 1);
    else if (record.Mode() == PlayMode::Mission) {
        store.setInt("SliderPref", store.getInt("SliderPref") + 1);
        record.SetLevelMission(record.LevelMission() + 1);
    } else if (record.Mode() == PlayMode::LM) record.SetLevelMissionLM(record.LevelMissionLM() + 1);
    platform::Engine::current().loadScene("Loading");
}

// Moves on in Story, LM or TM mode. Mission mode has no branch here; NextBtn handles it together
// with "SliderPref".
void GameManager::NextBtnLM() {
    showWaitPanel();
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::Story) record.SetLevel(record.Level() + 1);
    else if (record.Mode() == PlayMode::LM) record.SetLevelMissionLM(record.LevelMissionLM() + 1);
    else if (record.Mode() == PlayMode::TM) record.SetLevelMissionTM(record.LevelMissionTM() + 1);
    platform::Engine::current().loadScene("Loading");
}

// The record is left as it is, so the same level is set up again.
void GameManager::BtnReplay() { platform::Engine::current().loadScene("GamePlay"); }

// Changes no level record, so the current level number is kept.
void GameManager::BtnMainMenu() {
    showOpaque(pnWait);
    platform::Engine::current().loadScene("MainMenu");
}
