/*
 * Finds the launcher once at start, then polls the fire button each frame and passes the press on.
 */
#include "avatar/miniGunFire.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/weapons/WeaponLauncher.h"

DECLARE_COMPONENT(miniGunFire, platform::Component) {
    type.field("weapon", &miniGunFire::weapon);
}

void miniGunFire::onStart() {
    // Replaces whatever the registered field held before, so a launcher on another object cannot
    // be set through it.
    weapon = object().getComponent<platform::WeaponLauncher>();
    if (!weapon) platform::log::warning(object().path(), ": the minigun has no WeaponLauncher beside it");
}

void miniGunFire::onFrame() {
    if (!platform::Input::button("Fire4")) return;
    if (platform::WeaponLauncher* gun = weapon.get()) gun->Shoot();
}
