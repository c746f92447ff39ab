#pragma once
// The objective counters of every campaign: kills, scores, the mission givers' cars and snipers, and the
// free-mode offer missions. Reaching a target ends the level through the controller.
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

class GameManager;
class FindclosestEnemy;

class LevelObjectives {
  public:
    explicit LevelObjectives(GameManager& gm) : gm_(gm) {}

    void SetTargetEnemies(int Enemies, int snipers, int cars, float TimeValue);
    void KillEnemies();
    void KillEnemiesWithoutRescue();
    void TargetFun(int x);
    void scoreCountTM(int reward);
    void freemodeScoreCount();
    void setTargetForDeerCollision();
    void EnablespawnerScript();
    void DisablespawnerScript();
    void destroyCarsFun();
    void destroySnipersFunFun();
    void MissionAccept();
    void Missionskip();
    void MissionFailCancel();
    void MissionCompleteCheckFun();

    // Free mode: a spawner that has sent all its opponents sends one more, so a mission is never left
    // without opponents to reach its goal.
    void keepSpawnersGoing();

    // The kills an LM level is won with, and the total its target line shows before the first kill.
    static int lmKillsToWin(int level);
    static int lmShownAtStart(int level);
    // The opponent spawner a form carries, if any.
    static FindclosestEnemy* spawnerOf(const platform::ObjectRef& form);

  private:
    platform::Sequence showCompletePanel();
    void setSpawners(bool enabled);

    GameManager& gm_;
};
