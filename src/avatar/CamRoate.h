#pragma once
// The showcase orbit: turns its camera about the vertical axis through `vehicleRoot` by `x` degrees every
// frame. One finger dragged across the screen steers the spin (and eases the main camera's field of view
// back toward 40 within 20..40); with no finger, or two, the spin settles to a slow idle turn; a finger
// resting without moving keeps the spin as it is.
#include "platform/core/Component.h"

class CamRoate : public platform::Component {
  public:
    float cameraRotateSpeed = 5.0f;
    platform::ObjectRef vehicleRoot;
    float x = 0.0f; // degrees per frame, not per second

    void onFrame() override;

  private:
    bool warned_ = false;
};
