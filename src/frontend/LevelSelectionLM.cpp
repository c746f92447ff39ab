/*
 * Ties the shared level screen to the LM record, reading its unlock index and storing the pressed
 * level there whatever the play mode.
 */
#include "frontend/LevelSelectionLM.h"

#include "platform/core/Reflection.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelSelectionLM, LevelScreen) {}

int LevelSelectionLM::unlockIndex() const {
    return Preferences::Instance().LevelMissionUnlockLM();
}
void LevelSelectionLM::storeLevel(int levelNo) {
    Preferences::Instance().SetLevelMissionLM(levelNo);
}
std::string LevelSelectionLM::analyticsLabel() const {
    return "Level Selection Second Mode";
}
