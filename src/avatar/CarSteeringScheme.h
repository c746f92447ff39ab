#pragma once
// The car's steering on screen, as the player chose it in the settings: a steering wheel, left and right
// arrows, or the device's tilt. The choice is read from the store while the car's controls are shown, so
// a change in the settings takes effect at once.
#include "platform/core/Component.h"

class CarSteeringScheme : public platform::Component {
  public:
    platform::ObjectRef steeringWheel; // shown for scheme 0
    platform::ObjectRef arrows;        // shown for scheme 1

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

    // The scheme in use (0 wheel, 1 arrows, 2 tilt).
    int scheme() const;

  private:
    void apply();
    bool tilting_ = false;
};
