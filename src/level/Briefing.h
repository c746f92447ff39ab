#pragma once
// The level's briefing, typed into the HUD a character at a time once the level is set up.
#include "platform/core/Sequence.h"

#include <string>

class GameManager;

class Briefing {
  public:
    explicit Briefing(GameManager& gm) : gm_(gm) {}

    void prepare(const std::string& text);
    // Each frame: starts typing once the level set-up has cleared isPrinting.
    void tick();

  private:
    platform::Sequence MsgFun();

    GameManager& gm_;
};
