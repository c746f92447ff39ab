#pragma once
// The effect at the avatar's feet when it first lands in a level. A stored flag keeps it to once a level;
// the level's end and the main menu clear the flag.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class particlesonfeet : public platform::Component {
  public:
    static constexpr double effectLength = 2.0;

    platform::ObjectRef fp;

    void feetparticleson();
    void chup();

  private:
    platform::Sequence hideEffect();
};
