/*
 * Opens its buttons by the mission unlock index in every mode, but lets the stored play mode
 * decide which campaign a pressed level belongs to. Its empty label keeps the shared start from
 * reporting to analytics.
 */
#include "frontend/LevelSelectionMission.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelSelectionMission, LevelScreen) {}

int LevelSelectionMission::unlockIndex() const {
    return Preferences::Instance().LevelMissionUnlock();
}

void LevelSelectionMission::storeLevel(int levelNo) {
    Preferences& record = Preferences::Instance();
    // In LM mode the early return leaves the story counter and the mission level untouched.
    if (record.Mode() == PlayMode::LM) {
        record.SetLevelMissionLM(levelNo);
        return;
    }
    platform::Engine::current().require<platform::PreferencesStore>().setInt(PreferenceKeys::StoryCounter,
                                                                             levelNo);
    record.SetLevelMission(levelNo);
}

std::string LevelSelectionMission::analyticsLabel() const {
    return {};
}
