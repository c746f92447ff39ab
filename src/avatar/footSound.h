#pragma once
// The deer's call: every 10 s while its object is shown, the call sounds for 2 s.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class footSound : public platform::Component {
  public:
    static constexpr double callInterval = 10.0, callLength = 2.0;

    platform::ObjectRef deerSound;

    void onEnabled() override;
    void onDisabled() override;

  private:
    platform::Sequence callLoop();
    platform::SequenceHandle loop_;
};
