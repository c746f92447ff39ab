#pragma once
// Plays a walking form's animation from how its controller moves: "running" while it moves over the ground,
// "sprinting" while it goes faster than it runs, "grounded" while it stands on something, and "jump" once
// each time it leaves the ground going up. Put it beside the form's ThirdPersonController; the form's
// AnimationController may sit on the same object or below it.
#include "platform/core/Component.h"

class AvatarAnimation : public platform::Component {
  public:
    float runThreshold = 0.5f; // m/s over the ground that counts as running

    void onFrame() override;

  private:
    bool wasGrounded_ = true;
};
