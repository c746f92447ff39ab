/*
 * Leaves a level by loading another scene; the two Next buttons first put up the wait panel and
 * move the played campaign's level number on. That number has to be stored before the load,
 * because a level holder reads it from the record when it starts.
 */
#include "level/LevelExit.h"

#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "level/SceneWidgets.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

void LevelExit::showWaitPanel() {
    setShown(gm_.dialLevelComplete, false);
    showOpaque(gm_.pnWait);
}

// In Mission mode SliderPref is raised along with the level number. Story and Free change no
// number here, yet the scene still loads.
void LevelExit::NextBtn() {
    showWaitPanel();
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::TM)
        record.SetLevelMissionTM(Balances::raised(record.LevelMissionTM()));
    else if (record.Mode() == PlayMode::Mission) {
        Balances::raiseStored(PreferenceKeys::SliderPref);
        record.SetLevelMission(Balances::raised(record.LevelMission()));
    } else if (record.Mode() == PlayMode::LM)
        record.SetLevelMissionLM(Balances::raised(record.LevelMissionLM()));
    platform::Engine::current().loadScene("Loading");
}

// Moves Story on where NextBtn() moves Mission, so in Mission mode the record stays as it was.
void LevelExit::NextBtnLM() {
    showWaitPanel();
    Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::Story)
        record.SetLevel(Balances::raised(record.Level()));
    else if (record.Mode() == PlayMode::LM)
        record.SetLevelMissionLM(Balances::raised(record.LevelMissionLM()));
    else if (record.Mode() == PlayMode::TM)
        record.SetLevelMissionTM(Balances::raised(record.LevelMissionTM()));
    platform::Engine::current().loadScene("Loading");
}

void LevelExit::BtnReplay() {
    platform::Engine::current().loadScene("GamePlay");
}

void LevelExit::BtnMainMenu() {
    showOpaque(gm_.pnWait);
    platform::Engine::current().loadScene("MainMenu");
}
