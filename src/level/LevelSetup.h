#pragma once
// Setting up the current level from its record: the briefing, the target line, the selected robot's
// materials and skins, and the avatar form placed at the level's start point.
class GameManager;

class LevelSetup {
  public:
    explicit LevelSetup(GameManager& gm) : gm_(gm) {}

    void LevelMsgInitializer();

  private:
    void applySkinSelection();
    void applyRobotMaterials();
    void enableRobotSpawner();

    GameManager& gm_;
};
