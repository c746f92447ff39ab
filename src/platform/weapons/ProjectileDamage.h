#pragma once
// The damage of the avatar's projectiles. A hit on anything but its own object, its owner, an object with
// its own tag or an ignored tag sets it off: the hit effect is left there (3 s), the object hit (or its
// nearest ancestor that keeps health) gets "ApplyDamage" then "ReduceEnemyHealth" when it is a target, and
// the projectile goes back to its pool. An explosive one damages everything in `damageRadius` instead and
// pushes the rigid bodies within `pushRadius`.
#include "platform/weapons/DamageBase.h"

namespace platform {

class ProjectileDamage : public DamageBase {
  public:
    bool explosive = false;
    float damageRadius = 5.0f;
    float pushRadius = 8.0f;
    float pushForce = 1000.0f;
    float upwardsModifier = 3.0f;
    float hitEffectLife = 3.0f;

    int hits() const { return hits_; } // times it was set off by striking something

    void onHit(SceneObject& other, glm::vec3 point) override;
    void setOff(glm::vec3 point) override;
    void onEnabled() override;

  private:
    void finish(glm::vec3 point, SceneObject* struck);
    bool spent_ = false;
    int hits_ = 0;
};

} // namespace platform
