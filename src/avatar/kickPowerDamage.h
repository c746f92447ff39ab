#pragma once
// The damage of a kick, on the kick's damaging collider (the foot's). Whatever it touches marks the "shot"
// key for 1.5 s; an opponent it touches is reported to the level controller by play mode and takes 1000.
#include "platform/core/Component.h"

#include <string_view>

class DamageManager;
namespace platform {
class SceneObject;
}

class kickPowerDamage : public platform::Component {
  public:
    static constexpr int damage = 1000;
    static constexpr double shotSeconds = 1.5;

    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onCollisionEntry(const platform::Contact& contact) override;

    platform::Sequence falseeffect();

    // The tags of what the powers may damage.
    static bool isTarget(std::string_view tag);
    // The health of what a power touched: on the object itself, else on the nearest of its parents (an
    // opponent's colliders often sit on its parts). nullptr when there is none.
    static DamageManager* healthOf(platform::SceneObject* touched);

  private:
    void hit(platform::SceneObject* other, std::string_view tag, bool trigger);
};
