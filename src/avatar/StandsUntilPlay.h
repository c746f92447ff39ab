#pragma once
// On each form of the avatar: the form takes no move, jump or drive from the player until the level is in
// play, and while a power notice waits to be read. A player holding the stick through the briefing or a
// notice would otherwise walk the street past opponents that hold their fire.
#include "platform/core/Component.h"

class StandsUntilPlay : public platform::Component {
  public:
    void onFrame() override;
    void onDisabled() override;

  private:
    void accept(bool accepts);
};
