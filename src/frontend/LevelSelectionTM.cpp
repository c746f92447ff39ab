/*
 * Opens its buttons by the TM unlock index in every mode, while the stored play mode decides where
 * a pressed level goes. Its empty label keeps the shared start from reporting to analytics.
 */
#include "frontend/LevelSelectionTM.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelSelectionTM, LevelScreen) {}

int LevelSelectionTM::unlockIndex() const {
    return Preferences::Instance().LevelMissionUnlockTM();
}

void LevelSelectionTM::storeLevel(int levelNo) {
    Preferences& record = Preferences::Instance();
    // Outside TM mode the number goes to both the story counter and the mission level, and the TM
    // level stays as it was.
    if (record.Mode() == PlayMode::TM) {
        record.SetLevelMissionTM(levelNo);
        return;
    }
    platform::Engine::current().require<platform::PreferencesStore>().setInt(PreferenceKeys::StoryCounter,
                                                                             levelNo);
    record.SetLevelMission(levelNo);
}

std::string LevelSelectionTM::analyticsLabel() const {
    return {};
}
