#pragma once
// The lock face of a power button: a grey button in the power's place that says when the power unlocks.
// This component sits on the power button and shows `lockFace` exactly while the button is hidden, so the
// slot never stands empty and the two are never shown together. The face's tap (and the power's key, which
// falls through to it) shows its notice.
#include "platform/core/Component.h"

class PowerLock : public platform::Component {
  public:
    platform::ObjectRef lockFace;

    void onEnabled() override;
    void onDisabled() override;
};
