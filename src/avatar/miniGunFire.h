#pragma once
// The minigun: fires its object's launcher every frame while "Fire4" is held (the on-screen button, its
// keys or the gamepad); the launcher keeps to its own rate of fire.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class WeaponLauncher;
}

class miniGunFire : public platform::Component {
  public:
    platform::Ref<platform::WeaponLauncher> weapon;

    void onStart() override;
    void onFrame() override;
};
