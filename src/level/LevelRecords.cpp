/*
 * Registers the three per-level record types with reflection, tying each field name to its member.
 */
#include "level/LevelRecords.h"

#include "platform/core/Reflection.h"

// The quoted names are separate from the members, so renaming a member in code does not rename its
// field here.
DECLARE_RECORD(SimpleLevelObjective) {
    type.field("SimpleLevObje", &SimpleLevelObjective::SimpleLevObje)
        .field("KillEnemies", &SimpleLevelObjective::KillEnemies)
        .field("playerPosition", &SimpleLevelObjective::playerPosition);
}

DECLARE_RECORD(MissionLevelObjective) {
    type.field("MissionLevelObje", &MissionLevelObjective::MissionLevelObje)
        .field("ScoreToAchive", &MissionLevelObjective::ScoreToAchive)
        .field("playerPosition", &MissionLevelObjective::playerPosition);
}

DECLARE_RECORD(LevelEnemies) {
    type.field("enemyNum", &LevelEnemies::enemyNum).field("totalEnemies", &LevelEnemies::totalEnemies);
}
