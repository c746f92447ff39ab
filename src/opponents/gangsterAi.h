#pragma once
// A gangster on foot: it walks at the avatar's hit box over the navigation mesh until it is within
// `distance`, stands there while the avatar stays close, and shoots every `shootDelay` seconds whenever it
// has a target, walking or standing. It follows whichever form's hit box is shown. During free mode's
// calm start it waits where it stands.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AnimationController;
class NavigationAgent;
class WeaponController;
} // namespace platform

class gangsterAi : public platform::Component {
  public:
    platform::Ref<platform::NavigationAgent> nav;
    platform::Ref<platform::AnimationController> Anim;
    platform::ObjectRef target;
    float distance = 10;
    float shootDelay = 1;
    platform::Ref<platform::WeaponController> weapon;
    platform::ObjectRef fireSpawn;

    void FireOn();
    void shoot();
    void stopFire();
    void Move();
    void stop();

    bool hasTargetFound() const { return targetFound; }
    int unusedCount() const { return count; }

    void onStart() override;
    void onFrame() override;

  private:
    void startFiring();
    void setAnimation(bool moving);
    void face(platform::SceneObject& t);

    int count = 0;
    bool targetFound = false;
    bool warnedNoWeapon_ = false;
};
