#pragma once
// A power's sound: shown by the power's animation, hidden again after 1.7 s.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class powerSoundplay1 : public platform::Component {
  public:
    static constexpr double soundLength = 1.7;

    platform::ObjectRef Sound;

    void PlaySound();

  private:
    platform::Sequence hideSound();
};
