#pragma once
// A sniper post's gunner: once the level has started (and free mode's calm start is over), while an avatar
// form stands within range it turns its gun toward it and fires its launchers now and then, so a level's
// posts shoot back.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class WeaponLauncher;
}

class SniperAim : public platform::Component {
public:
    platform::ObjectRef gun;                             // turned to face the target (yaw and pitch)
    std::vector<platform::Ref<platform::WeaponLauncher>> launchers;
    float range = 45.0f;
    float aimHeight = 1.0f;                              // aims this far above the form's feet
    float interval = 2.0f;                               // seconds between shots, at least

    void onFrame() override;

private:
    double nextShot_ = 0.0;
};
