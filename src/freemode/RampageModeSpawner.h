#pragma once
// Fills an area with enemy robots of up to seven kinds: a start set at the kinds' first points, then one
// robot of the same kind at a random point of its kind each time one dies, until the level's cap of
// robots created is reached. Every robot it creates carries a RampageRespawn that reports its death.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class RampageModeSpawner : public platform::Component {
  public:
    static platform::Ref<RampageModeSpawner> instance;

    std::vector<int> maxEnemies;
    int enemiesSpawned = 0;
    std::vector<platform::TemplateRef> robots;
    std::vector<int> RobotNo1, RobotNo2, RobotNo3, RobotNo4, RobotNo5, RobotNo6, RobotNo7;
    std::vector<platform::ObjectRef> spawnPoints1, spawnPoints2, spawnPoints3, spawnPoints4, spawnPoints5,
        spawnPoints6, spawnPoints7;
    std::vector<platform::ObjectRef> enemyList;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void Spawning();
    // A robot of kind id + 1 died.
    void Respawner(int id);

  private:
    static constexpr int kinds = 7;
    bool startSetDue_ = false; // the start set waits for the level to start
    const std::vector<int>& startCounts(int kind) const;
    const std::vector<platform::ObjectRef>& pointsOf(int kind) const;
    // The level index every count array is read at.
    int levelIndex() const;
    void create(int kind, const platform::ObjectRef& point);
};

// Put on each robot the rampage spawner creates: the robot's death ("OnDead"), or its removal by other
// means, asks the spawner for a replacement of its kind, once.
class RampageRespawn : public platform::Component {
  public:
    int kind = 0; // 1 to 7
    platform::Ref<RampageModeSpawner> spawner;

    void OnDead();
    void onDestroy() override;

  private:
    void report();
    bool reported_ = false;
};
