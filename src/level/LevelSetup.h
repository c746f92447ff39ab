#pragma once
// Setting up the current level from its record: the briefing, the target line, the selected robot's
// materials and skins, and the avatar form placed at the level's start point. The start panels that hand
// over to a level ask for its set-up again: a second set-up while the first one's briefing is still to be
// typed, or after an LM start has used up the skin flags, does nothing.
class GameManager;

class LevelSetup {
  public:
    explicit LevelSetup(GameManager& gm) : gm_(gm) {}

    void LevelMsgInitializer();
    bool done() const { return done_; }

  private:
    void applySkinSelection();
    void applyRobotMaterials();
    void enableRobotSpawner();

    GameManager& gm_;
    bool done_ = false;
};
