#pragma once
// The mission-mode level screen. Opened while the stored play mode is the LM campaign's, a pressed level is
// an LM level.
#include "frontend/LevelScreen.h"

class LevelSelectionMission : public LevelScreen {
  protected:
    int unlockIndex() const override;
    void storeLevel(int levelNo) override;
    std::string analyticsLabel() const override;
};
