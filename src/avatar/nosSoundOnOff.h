#pragma once
// The nitro's hiss: its object's audio source is switched on with the nitro, unless the sound is off.
#include "platform/core/Component.h"

class nosSoundOnOff : public platform::Component {
  public:
    void onEnabled() override;
};
