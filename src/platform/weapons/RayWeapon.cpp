/*
 * Registers the type under WeaponLauncher and adds no fields of its own.
 */
#include "platform/weapons/RayWeapon.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(RayWeapon, WeaponLauncher) {}

} // namespace platform
