#pragma once
// The story-mode level screen: opened up to the story unlock index; a level goes to the story level number.
#include "frontend/LevelScreen.h"

class LevelSelection : public LevelScreen {
  protected:
    int unlockIndex() const override;
    void storeLevel(int levelNo) override;
    std::string analyticsLabel() const override;
};
