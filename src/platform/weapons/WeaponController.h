#pragma once
// A set of launchers of which one is in hand: LaunchWeapon asks it to shoot (it keeps its own rate of
// fire), SwitchWeapon and NextWeapon change which one.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {

class WeaponLauncher;

class WeaponController : public Component {
  public:
    std::vector<Ref<WeaponLauncher>> launchers;
    int currentWeapon = 0;

    // True when the current launcher shot.
    bool LaunchWeapon();
    // Out of range: a warning, and the weapon in hand stays.
    void SwitchWeapon(int index);
    // The following one, round to the first.
    void NextWeapon();
    WeaponLauncher* currentLauncher() const;
};

} // namespace platform
