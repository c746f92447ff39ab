#pragma once
// Where sounds are heard from, when that is not the main camera (which listens when no listener is on).
// When several are enabled, the one enabled last is heard; hiding it hands back to the one before.
#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
  public:
    void onEnabled() override;
    void onDisabled() override;
};

} // namespace platform
