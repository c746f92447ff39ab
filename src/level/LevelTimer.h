#pragma once
// The mission timer: counts down while the level runs and no completion has begun, shows what is left,
// and ends the level in a game over when it runs out. 0 means no timer.
class GameManager;

class LevelTimer {
  public:
    explicit LevelTimer(GameManager& gm) : gm_(gm) {}

    // Each frame.
    void tick();
    int initialTime() const;
    // A button of the timer panel: a rewarded video, when one is ready, pays for more time.
    void askForMoreTime();
    // Any completed rewarded video: 120 s, replacing what was left.
    void extend();

  private:
    GameManager& gm_;
};
