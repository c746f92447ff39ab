#pragma once
// The per-level records the level designer fills in the play scene. Entry k-1 of a list is level k.
#include "platform/core/Handles.h"

#include <string>
#include <vector>

struct SimpleLevelObjective {
    std::string SimpleLevObje;     // briefing text
    int KillEnemies = 0;           // opponents to destroy
    platform::ObjectRef playerPosition; // start point (position and rotation)
};

struct MissionLevelObjective {
    std::string MissionLevelObje;
    int ScoreToAchive = 0;
    platform::ObjectRef playerPosition;
};

struct LevelEnemies {
    std::vector<int> enemyNum; // indexes into the opponent spawner's templates
    int totalEnemies = 3;
};
