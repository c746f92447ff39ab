#pragma once
// The TM campaign's level screen. Opened under another play mode, a pressed level is a mission level.
#include "frontend/LevelScreen.h"

class LevelSelectionTM : public LevelScreen {
  protected:
    int unlockIndex() const override;
    void storeLevel(int levelNo) override;
    std::string analyticsLabel() const override;
};
