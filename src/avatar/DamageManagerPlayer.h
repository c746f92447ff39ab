#pragma once
// The robot form's health. Its boost also sets the sprint speed to `sprintBoost` and raises the jump.
#include "avatar/FormHealth.h"

class DamageManagerPlayer : public WalkingFormHealth {
  public:
    float sprintBoost = 30.0f;
    float OrigiionalSprintValue = 0.0f;

    static constexpr float jumpBoost = 10.0f;

    void onStart() override;

  protected:
    void raiseMore(platform::ThirdPersonController& walk) override;
    void restoreMore(platform::ThirdPersonController& walk) override;
};
