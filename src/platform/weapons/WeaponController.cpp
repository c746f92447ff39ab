/*
 * Selects one launcher by index and forwards shots to it. currentWeapon is an open field that may
 * hold a bad index, so currentLauncher() checks it at each use instead of relying on the switching
 * methods.
 */
#include "platform/weapons/WeaponController.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/WeaponLauncher.h"

namespace platform {

DECLARE_COMPONENT(WeaponController, Component) {
    type.field("launchers", &WeaponController::launchers)
        .field("currentWeapon", &WeaponController::currentWeapon)
        .op("LaunchWeapon", &WeaponController::LaunchWeapon)
        .op("SwitchWeapon", &WeaponController::SwitchWeapon)
        .op("NextWeapon", &WeaponController::NextWeapon);
}

// nullptr means either an index outside the list or a slot whose reference is empty;
// LaunchWeapon() treats both alike.
WeaponLauncher* WeaponController::currentLauncher() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(launchers.size())) return nullptr;
    return launchers[static_cast<std::size_t>(currentWeapon)].get();
}

bool WeaponController::LaunchWeapon() {
    WeaponLauncher* launcher = currentLauncher();
    if (!launcher) {
        log::warning(object().path(), ": WeaponController has no launcher at ", currentWeapon, " (of ",
                     launchers.size(), ")");
        return false;
    }
    return launcher->Shoot();
}

void WeaponController::SwitchWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(launchers.size())) {
        log::warning(object().path(), ": WeaponController cannot switch to weapon ", index, " of ",
                     launchers.size());
        return;
    }
    currentWeapon = index;
}

void WeaponController::NextWeapon() {
    const int count = static_cast<int>(launchers.size());
    if (count == 0) return;
    // With three launchers, 0 goes to 1 and 2 wraps to 0. A negative or too large index also goes
    // to 0, so this recovers from a bad value.
    currentWeapon = currentWeapon < 0 || currentWeapon >= count - 1 ? 0 : currentWeapon + 1;
}

} // namespace platform
