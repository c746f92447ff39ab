/*
 * Writes the mode and, where needed, its starting level to the record before it asks for the
 * scene, so both are set by the time the load is requested.
 */
#include "frontend/QuickPlay.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(QuickPlay, platform::Component) { type.op("Play", &QuickPlay::Play); }

void QuickPlay::Play(int mode) {
    Preferences& record = Preferences::Instance();
    record.SetMode(mode);
    // Only the chosen mode's level is touched, and only below 1: a 0 becomes 1, while a 7 is kept.
    if (mode == PlayMode::Story && record.Level() < 1) record.SetLevel(1);
    if (mode == PlayMode::Mission && record.LevelMission() < 1) record.SetLevelMission(1);
    if (mode == PlayMode::LM && record.LevelMissionLM() < 1) record.SetLevelMissionLM(1);
    if (mode == PlayMode::TM && record.LevelMissionTM() < 1) record.SetLevelMissionTM(1);
    platform::Engine::current().loadScene("Loading");
}
