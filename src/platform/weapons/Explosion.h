#pragma once
// Area damage and a push: every object within `damageRadius` that the damage rules let through (not the
// owner's, not ignored, a target when targets are named) takes the damage once, however many colliders it
// has, and every rigid body within `pushRadius` is pushed away from the centre. An effect template carries
// one that damages only when asked (Explode), unless `explodeOnEnable` is set; explosive projectiles use
// blast() with their own rules.
#include "platform/weapons/DamageBase.h"

#include <glm/vec3.hpp>

namespace platform {

struct BlastShape {
    float damageRadius = 5.0f;
    float pushRadius = 8.0f;
    float force = 1000.0f;        // newtons at the centre, falling off to nothing at pushRadius
    float upwardsModifier = 3.0f; // the push comes from this far below the centre, so it lifts
};

class Explosion : public DamageBase {
  public:
    float damageRadius = 5.0f;
    float pushRadius = 8.0f;
    float force = 1000.0f;
    float upwardsModifier = 3.0f;
    bool explodeOnEnable = false; // explode each time it is shown (a pooled effect, every outing)

    // Damages and pushes from its object's position now; how many objects took damage.
    int Explode();
    int damaged() const { return damaged_; } // objects damaged by its explosions so far

    void onEnabled() override;
    std::string checkFields() const override;

    // One explosion at `centre` with the damage rules of `rules` (its owner, tags and amount). `self` is
    // left out (the projectile or effect exploding). How many objects took damage.
    static int blast(const DamageBase& rules, glm::vec3 centre, const BlastShape& shape,
                     const SceneObject* self = nullptr);

  private:
    int damaged_ = 0;
};

} // namespace platform
