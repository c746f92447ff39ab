#include "platform/weapons/WeaponLauncher.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(WeaponLauncher, Component) {
    type.field("projectile", &WeaponLauncher::projectile)
        .field("muzzle", &WeaponLauncher::muzzle)
        .field("fireRate", &WeaponLauncher::fireRate)
        .field("spread", &WeaponLauncher::spread)
        .field("muzzleEffect", &WeaponLauncher::muzzleEffect)
        .field("sound", &WeaponLauncher::sound)
        .field("owner", &WeaponLauncher::owner)
        .readOnly("shots", &WeaponLauncher::shots)
        .op("Shoot", &WeaponLauncher::Shoot);
}

// Placeholder: launching is being built.
bool WeaponLauncher::Shoot() { return false; }

} // namespace platform
