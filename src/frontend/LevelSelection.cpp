/*
 * Ties the shared level screen to the story record: UnlockLevel decides which buttons open, and
 * SetLevel takes the pressed number.
 */
#include "frontend/LevelSelection.h"

#include "platform/core/Reflection.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelSelection, LevelScreen) {}

int LevelSelection::unlockIndex() const {
    return Preferences::Instance().UnlockLevel();
}
void LevelSelection::storeLevel(int levelNo) {
    Preferences::Instance().SetLevel(levelNo);
}
std::string LevelSelection::analyticsLabel() const {
    return "Level Selection Mode 1";
}
