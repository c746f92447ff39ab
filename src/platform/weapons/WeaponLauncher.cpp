#include "platform/weapons/WeaponLauncher.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/weapons/ObjectPool.h"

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

// A first version: rate of fire and the projectile only (spread, effects and owners are being built).
bool WeaponLauncher::Shoot() {
    const double now = Time::sinceStart();
    if (fireRate > 0 && now - lastShot_ < 1.0 / fireRate) return false;
    lastShot_ = now;
    ++shots_;
    SceneObject& from = muzzle ? *muzzle.get() : object();
    ObjectPool::spawnAnywhere(projectile, from.position(), from.rotation());
    return true;
}

} // namespace platform
