#pragma once
// The chasing gunner, also driving the tanks: a detection sphere that grows each frame notices the avatar's
// hit box; the robot then walks to within `distance` of it on the navigation mesh, faces it and, while
// standing, fires pairs of shots. A tank scrolls its tracks while it drives.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

namespace platform {
class AnimationController;
class NavigationAgent;
class WeaponController;
} // namespace platform

class RobotAi : public platform::Component {
  public:
    bool is_tiger = false;
    platform::Ref<platform::NavigationAgent> nav;
    platform::Ref<platform::AnimationController> Anim;
    int count = 0;
    platform::ObjectRef target;
    float distance = 30;
    float shootDelay = 1;
    platform::Ref<platform::WeaponController> weapon;
    platform::ObjectRef fireSpawn;
    platform::Ref<platform::WeaponController> weapon2;
    platform::ObjectRef fireSpawn2;
    float maxRadius = 60;
    platform::ObjectRef canvas;
    bool _istank = false;
    platform::ObjectRef leftchain;
    platform::ObjectRef rightchain;

    void FireOn();
    void shoot();
    void stopFire();
    void Move();
    void stop();

    bool hasTargetFound() const { return targetFound; }

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(const platform::Contact& contact) override;

  private:
    // Waits 0.5 s, fires, and, still standing with a target, waits and fires again; 0.5 s later a standing
    // robot begins the next pair, a moving one ends here.
    platform::Sequence shotRoutine();
    void startShotRoutine();
    void fire();
    void launch(const platform::Ref<platform::WeaponController>& gun, const char* field);
    void setTracks(bool moving);
    void setAnimation(bool moving);
    platform::NavigationAgent* agent();

    bool targetFound = false;
    bool fireHandler = true;
    platform::SequenceHandle routine_;
    bool warnedNoAgent_ = false;
    bool warnedNoWeapon_ = false;
};
