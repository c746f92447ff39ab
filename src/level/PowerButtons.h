#pragma once
// Power buttons: earned level by level in mission mode, with a notice the first time, and restored from
// their flags in every mode.
#include <utility>

class GameManager;

class PowerButtons {
  public:
    explicit PowerButtons(GameManager& gm) : gm_(gm) {}

    void unlockFor(int missionLevel);
    void restore();

  private:
    void show(const std::pair<const char*, int>& button);

    GameManager& gm_;
};
