#pragma once
// The car form's health, and its nitro: the nitro button holds the gas and widens the camera's field of
// view; a "Boost" pickup lets the car ram opponents until `boostTime` has passed. `boostChk` and `NosChk`
// are shared by every car.
#include "avatar/FormHealth.h"

namespace platform {
class Button;
class VehicleCamera;
class VehicleController;
} // namespace platform

class DamageManagerCar : public FormHealth {
  public:
    platform::ObjectRef boostParent;
    static bool boostChk;
    platform::Ref<platform::Button> boostBtn;
    platform::ObjectRef CarCamera;
    platform::ObjectRef audioParent;
    platform::ObjectRef NosParticles;
    platform::ObjectRef GasBtn;
    static bool NosChk;

    // The camera's field-of-view range (minimum, maximum) while driving normally and under nitro or boost.
    static constexpr float normalFieldOfViewMin = 50.0f, normalFieldOfViewMax = 70.0f;
    static constexpr float fastFieldOfViewMin = 110.0f, fastFieldOfViewMax = 130.0f;

    void backToNormal() override;
    bool boosted() const override { return boostChk; }
    void NosFun();
    void NormalNos();
    void boostPress();
    void boosUnPress();

    void onStart() override;

  protected:
    void takeBoost(bool extending) override;

  private:
    void setFieldOfView(float minimum, float maximum) const;
    platform::VehicleController* vehicle() const;
};
