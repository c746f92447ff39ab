#pragma once
// What every damaging projectile shares: the effect left where it hits, who fired it, how much it takes
// away, and which tags it aims at or leaves alone. Projectile movers and contacts report hits to onHit().
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace platform {

class DamageBase : public Component {
  public:
    TemplateRef hitEffect;
    ObjectRef owner;
    int damage = 10;
    std::vector<std::string> targetTags;
    std::vector<std::string> ignoreTags;

    // Passes unless the target's tag is one of the ignored tags.
    virtual bool damageCheck(const SceneObject& target) const;
    // Something was struck at `point` (a contact or the mover's sweep).
    virtual void onHit(SceneObject& /*other*/, glm::vec3 /*point*/) {}
    // Sets the projectile off where it is, with nothing struck (its life ran out).
    virtual void setOff(glm::vec3 /*point*/) {}

    void onCollisionEntry(const Contact& contact) override;
    void onTriggerEntry(const Contact& contact) override;

    // ---- Shared by projectiles, explosions and ray weapons ----

    // The object whose tag speaks for a hit: the collider's own object when it is tagged, else its nearest
    // tagged ancestor (an opponent's parts are often untagged below its tagged root), else the object.
    static const SceneObject& taggedFor(const SceneObject& hit);
    // Passes the damage check and, when target tags are named, carries one of them (see taggedFor).
    bool isTarget(const SceneObject& hit) const;
    // Part of the owner: its root is the owner's root.
    bool belongsToOwner(const SceneObject& hit) const;
    // Who takes the damage of a hit: the object hit when it takes "ApplyDamage" or "ReduceEnemyHealth",
    // else its nearest shown ancestor that does (health usually sits on an opponent's root, its colliders
    // on its parts). nullptr when none does.
    static SceneObject* receiverOf(SceneObject& hit);
    // "ApplyDamage" with a DamagePack, then "ReduceEnemyHealth" with the amount, to receiverOf(hit), once.
    // Returns who took them, or nullptr.
    static SceneObject* deliver(SceneObject& hit, int amount, const ObjectRef& from);
    // The same to a receiver already found.
    static void sendDamage(SceneObject& receiver, int amount, const ObjectRef& from);
};

// The topmost ancestor (the object itself for a root).
const SceneObject& rootOf(const SceneObject& object);
// The rotation whose forward (+Z) points along a unit direction.
glm::quat facingAlong(glm::vec3 direction);

} // namespace platform
