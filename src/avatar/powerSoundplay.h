#pragma once
// A power's sound: shown by the power's animation, hidden again after 1.0 s.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class powerSoundplay : public platform::Component {
  public:
    static constexpr double soundLength = 1.0;

    platform::ObjectRef Sound;

    void PlaySound();

  private:
    platform::Sequence hideSound();
};
