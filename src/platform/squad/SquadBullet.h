#pragma once
// The damage of a squad's bullet, flown by the projectile mover. The first thing it strikes that is not
// its own, its shooter's or of an ignored tag ends its flight: the object struck, or its nearest shown
// ancestor that takes `damageMessage`, gets that named message once with a DamagePack of `damage` and the
// shooter; then the bullet goes back to its pool (or is destroyed). A trigger volume that takes no damage
// (a pickup, a spawn area) is flown through; a solid object without health just stops it.
#include "platform/weapons/DamageBase.h"

#include <string>

namespace platform {

class SquadBullet : public DamageBase {
  public:
    std::string damageMessage = "ApplyDamagePlayer";
    float hitEffectLife = 1.0f;

    int hits() const { return hits_; } // damage messages delivered so far (at most one a flight)

    // Who would take the message for a hit on `struck`: it, or its nearest shown ancestor with a receiver.
    SceneObject* receiverFor(SceneObject& struck) const;

    void onHit(SceneObject& other, glm::vec3 point) override;
    void setOff(glm::vec3 point) override;
    void onEnabled() override;
    std::string checkFields() const override;

  private:
    void finish(glm::vec3 point);
    bool spent_ = false;
    int hits_ = 0;
};

} // namespace platform
