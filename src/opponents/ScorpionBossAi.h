#pragma once
// The scorpion boss: walks towards the target the level gives it, keeps a random distance from it and
// fires on a fixed rhythm. Once that target is gone it stops firing and never looks for another.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AnimationController;
class NavigationAgent;
class WeaponController;
} // namespace platform

class ScorpionBossAi : public platform::Component {
  public:
    platform::Ref<platform::NavigationAgent> nav;
    platform::Ref<platform::AnimationController> Anim;
    int count = 0;
    platform::ObjectRef target;
    float distance = 10;
    float shootDelay = 2;
    platform::Ref<platform::WeaponController> weapon;
    platform::ObjectRef fireSpawn;

    void FireOn();
    void shoot();
    void stopFire();
    void Move();
    void stop();

    bool hasTargetFound() const { return targetFound; }

    void onStart() override;
    void onFrame() override;

  private:
    void setAnimation(bool moving);

    bool targetFound = false;
    bool warnedNoWeapon_ = false;
};
