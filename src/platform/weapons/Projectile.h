#pragma once
// Moves a projectile each physics step: straight along its forward at `speed`, falling under gravity when
// ballistic, or turning toward a target at `turnRate` when homing. Each step sweeps a ray over the path
// flown, so a fast shot cannot pass through a thin wall between two steps, and reports the first collider
// met that is not its own nor its owner's to its object's DamageBase (onHit). A collider the damage lets
// through (an ignored tag) is flown past. Without a DamageBase the first collider stops it. At the end of
// its life it goes back (or sets itself off when `setOffAtEnd`). Each outing starts afresh.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

namespace platform {

class DamageBase;

class Projectile : public Component {
  public:
    float speed = 60.0f; // metres a second along its forward at launch
    bool ballistic = false;
    float gravityScale = 1.0f;
    bool homing = false;
    ObjectRef target; // chased when homing; else the nearest object with a target tag in range
    float homingRange = 60.0f;
    float turnRate = 180.0f; // degrees a second at most
    float aimHeight = 1.0f;  // chases this far above the target's origin (its feet, mostly)
    float life = 4.0f;       // seconds in flight
    bool setOffAtEnd = false;
    bool hitTriggers = false; // triggers (pickups, volumes) are flown through unless set
    ObjectRef owner;          // never struck; the DamageBase's owner when empty

    glm::vec3 velocity() const { return velocity_; }
    float age() const { return age_; }
    // What a homing projectile chases now (empty when nothing).
    ObjectRef chasing() const { return chasing_; }
    bool spent() const { return spent_; }

    // Called as it leaves the muzzle: strikes what lies between `shooter`'s body and the muzzle, or around
    // the muzzle (see PointBlank), as its flight would; true when that ended the flight.
    bool startFrom(const SceneObject& shooter, const SceneObject& launcher);
    // Ends this flight: back to the pool, or destroyed when it has no PooledObject.
    void Release();

    void onCreate() override;
    void onEnabled() override;
    void onPhysicsStep() override;
    std::string checkFields() const override;

  private:
    const SceneObject* shooter() const;
    bool skipped(const SceneObject& hit) const;
    // Reports what the path from `from` to `to` meets; true when that ended the flight.
    bool sweep(glm::vec3 from, glm::vec3 to);
    bool report(SceneObject& hit, glm::vec3 point);
    void steer(float dt);
    void seekTarget();

    Ref<DamageBase> damage_;
    glm::vec3 velocity_{0.0f};
    float age_ = 0;
    float nextSeek_ = 0;
    ObjectRef chasing_;
    bool spent_ = false;
};

} // namespace platform
