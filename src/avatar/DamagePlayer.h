#pragma once
// The damage of the opponents' projectiles aimed at the avatar: it strikes what it hits with
// "ApplyDamagePlayer", or explodes (pushing rigid bodies and damaging everything around it but its
// shooter), and sets itself off after `TimeActive` seconds when it has a life. A fast bullet can cast a ray
// along the way it flew since the last frame, so it cannot pass through a thin target between frames.
#include "platform/core/Handles.h"
#include "platform/weapons/DamageBase.h"

#include <glm/vec3.hpp>

namespace platform {
class PooledObject;
}

class DamagePlayer : public platform::DamageBase {
  public:
    bool Explosive = false;
    float DamageRadius = 20.0f;
    bool RayChecker = false;
    float ExplosionRadius = 20.0f;
    float ExplosionForce = 1000.0f;
    bool HitedActive = true;
    float TimeActive = 0.0f;
    float timetemp = 0.0f;
    platform::Ref<platform::PooledObject> objPool;
    glm::vec3 prevpos{0.0f};

    static constexpr float explosionUpwardsModifier = 3.0f;
    static constexpr double hitEffectLife = 3.0;

    void onHit(platform::SceneObject& other, glm::vec3 point) override;
    void onTriggerEntry(const platform::Contact& contact) override;
    // Explodes or strikes where it is, then leaves play (back to its pool or destroyed).
    void setOff();
    void explode();

    void onCreate() override;
    void onEnabled() override;
    void onStart() override;
    void onFrame() override;
    std::string checkFields() const override;

  private:
    bool waitingInPool() const;
    bool spent_ = false; // set off already: later contacts of the same flight are not hits
};
