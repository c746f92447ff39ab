#pragma once
// The garage's way into the skin screens: its Customise control shows while the garage shows a robot that
// has a skin screen, and opens that robot's screen with its preview models in place of the garage.
#include "platform/core/Component.h"

#include <vector>

class SkinScreenEntry : public platform::Component {
  public:
    std::vector<platform::ObjectRef> screens; // by robot id: the object holding that robot's skin screen
    platform::ObjectRef customiseBtn;

    void onEnabled() override;
    void onFrame() override;

    void OpenSkins();

  private:
    void showControl();
};
