#pragma once
// Launches one projectile template from a muzzle point, no faster than its rate of fire, spread by a
// random angle, with a muzzle effect and sound. Each projectile's damage components learn their owner.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {

class AudioSource;

class WeaponLauncher : public Component {
public:
    TemplateRef projectile;
    ObjectRef muzzle;                // where projectiles leave; its own object when empty
    float fireRate = 5.0f;           // shots per second at most
    float spread = 0.0f;             // degrees off the muzzle's forward, at most
    TemplateRef muzzleEffect;
    Ref<AudioSource> sound;
    ObjectRef owner;                 // who the projectiles count as fired by; the launcher's root when empty

    // Launches one projectile when the rate of fire allows; true when it did.
    bool Shoot();
    int shots() const { return shots_; } // launched so far

private:
    int shots_ = 0;
    double lastShot_ = -1e9;
};

} // namespace platform
