#pragma once
// On an opponent's root: every launcher it holds aims as the chosen difficulty says (wider on Easy,
// tighter on Hard, as set up on Normal). Applied when the opponent appears and again whenever the choice
// changes, so a choice made in the pause settings reaches the opponents already out.
#include "platform/core/Component.h"
#include "progress/Difficulty.h"

class OpponentAim : public platform::Component {
  public:
    void onEnabled() override;
    void onFrame() override;

    int difficulty() const { return applied_; } // the level its launchers aim at now

  private:
    void apply(Difficulty::Level level);

    Difficulty::Level applied_ = Difficulty::Normal;
};
