#pragma once
// How a level ends: game over, or one of the three completions with its reward and unlock. A level ends
// once: after either ending has begun, every later call of any of them is ignored.
#include "platform/core/Sequence.h"

class GameManager;

class LevelEnd {
  public:
    explicit LevelEnd(GameManager& gm) : gm_(gm) {}

    void GameOver();
    void LevelComplete();
    void LevelCompleteLM();
    void LevelCompleteTM();

    // A completion has begun (the timer stops for good then).
    bool completing() const { return ending_ == Ending::Completion; }

  private:
    enum class Ending { None, GameOver, Completion };
    // Takes `ending` when the level has not ended yet; mirrors it into the controller's isLC and fail.
    bool begin(Ending ending);

    platform::Sequence WaitGameOver();
    platform::Sequence WaitLevelComplete();
    platform::Sequence WaitLevelCompleteLM();
    platform::Sequence WaitLevelCompleteTM();
    void beginCompletion(platform::Sequence (LevelEnd::*routine)());
    void levelEnding();
    void payReward();
    void finishCompletion(int finishedLevel);

    GameManager& gm_;
    Ending ending_ = Ending::None;
};
