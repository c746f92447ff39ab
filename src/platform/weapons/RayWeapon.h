#pragma once
// The minigun's kind of launcher: a WeaponLauncher that casts rays instead of launching projectiles, so
// whatever drives a launcher (a fire button held) drives it too.
#include "platform/weapons/WeaponLauncher.h"

namespace platform {

class RayWeapon : public WeaponLauncher {
  public:
    RayWeapon() {
        ray = true;
        fireRate = 12.0f;
    }
};

} // namespace platform
