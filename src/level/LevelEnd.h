#pragma once
// How a level ends: game over, or one of the three completions with its reward and unlock.
#include "platform/core/Sequence.h"

class GameManager;

class LevelEnd {
  public:
    explicit LevelEnd(GameManager& gm) : gm_(gm) {}

    void GameOver();
    void LevelComplete();
    void LevelCompleteLM();
    void LevelCompleteTM();

  private:
    platform::Sequence WaitGameOver();
    platform::Sequence WaitLevelComplete();
    platform::Sequence WaitLevelCompleteLM();
    platform::Sequence WaitLevelCompleteTM();
    void beginCompletion(platform::Sequence (LevelEnd::*routine)());
    void levelEnding();
    void payReward();
    void finishCompletion(int finishedLevel);

    GameManager& gm_;
};
