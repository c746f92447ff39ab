#pragma once
// Turns and steers the car form's wheels from how its vehicle controller drives: the car's animation takes
// "wheelSpeed" (m/s along the car, negative backwards) and "steer" (-1 full left to 1 full right). Put it
// beside the car's VehicleController; the car's AnimationController may sit on the same object or below it.
// It also keeps the engine quiet while the sound setting is 2.
#include "platform/core/Component.h"

class CarAnimation : public platform::Component {
  public:
    void onEnabled() override;
    void onFrame() override;
};
