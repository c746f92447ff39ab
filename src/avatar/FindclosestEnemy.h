#pragma once
// The opponent spawner that travels with an avatar form. While it runs it places the opponents of the
// level's spawn list, one at a time, at free points of the navigation mesh around the form, holding back
// while `maxEnemies` of them are alive. The level controller switches it on and off.
#include "level/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

class FindclosestEnemy : public platform::Component {
  public:
    std::vector<platform::TemplateRef> EnemiesForSpwan;
    std::vector<LevelEnemies> CareerMode;
    std::vector<LevelEnemies> WildSurvival;
    std::vector<LevelEnemies> thirdmode;
    int maxEnemies = 1;
    int totalEnemies = 0;
    int allEnemiesSpawned = 0;
    std::vector<platform::TemplateRef> Enemies;
    float waitTime = 0.1f;
    float radius = 50;
    float t = 0;
    float timetoSpawn = 0.1f;

    // Opponents alive that the spawners created; every spawner's start sets it back to 0, and an ordinary
    // opponent's death lowers it.
    static int currentAliveEnemies;

    void onStart() override;
    void onPhysicsStep() override;

    // One attempt to place `what` around the form; true when it was placed.
    bool trySpawn(const platform::TemplateRef& what);

  private:
    // Where an attempt places an opponent now, if anywhere.
    std::optional<glm::vec3> freeSpawnPoint();
    // The spawn list of the level being played, or nullptr (with a warning) when the level has none.
    const LevelEnemies* levelList() const;
};
