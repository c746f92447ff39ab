#pragma once
// The LM campaign's level screen.
#include "frontend/LevelScreen.h"

class LevelSelectionLM : public LevelScreen {
  protected:
    int unlockIndex() const override;
    void storeLevel(int levelNo) override;
    std::string analyticsLabel() const override;
};
