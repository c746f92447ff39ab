/*
 * Turns a reported strike into at most one damage message and one end of flight. onHit filters the
 * struck object first, then looks for a receiver, and passes through finish only when the bullet
 * really stops. setOff ends the flight with no damage. Both rely on spent_, which finish sets and
 * onEnabled clears, so a pooled bullet can strike again on its next flight.
 */
#include "platform/squad/SquadBullet.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/Projectile.h"

namespace platform {

DECLARE_COMPONENT(SquadBullet, DamageBase) {
    type.field("damageMessage", &SquadBullet::damageMessage)
        .field("hitEffectLife", &SquadBullet::hitEffectLife)
        .readOnly("hits", &SquadBullet::hits);
}

namespace squad_bullet {

// Only triggers: a volume, not a body.
bool onlyTriggers(const SceneObject& o) {
    const std::vector<Collider*> colliders = o.getComponents<Collider>();
    // An object with no collider is not taken for a trigger volume, so it stops the bullet.
    if (colliders.empty()) return false;
    for (const Collider* c : colliders)
        if (!c->isTrigger()) return false;
    return true;
}

} // namespace squad_bullet

std::string SquadBullet::checkFields() const {
    if (damageMessage.empty()) return "damageMessage: must name a message";
    if (!(hitEffectLife >= 0)) return "hitEffectLife: must not be negative";
    return {};
}

void SquadBullet::onEnabled() {
    spent_ = false;
}

SceneObject* SquadBullet::receiverFor(SceneObject& struck) const {
    for (SceneObject* at = &struck; at; at = at->parent()) {
        // A hidden object cannot receive, but the climb goes on to its parents.
        if (!at->activeInHierarchy()) continue;
        for (const auto& c : at->components())
            if (c->activeAndEnabled() && c->type().findOp(damageMessage)) return at;
    }
    return nullptr;
}

void SquadBullet::onHit(SceneObject& other, glm::vec3 point) {
    if (spent_ || !activeAndEnabled()) return;
    // Sharing a root means the bullet struck part of its own hierarchy.
    if (&rootOf(other) == &rootOf(object()) || belongsToOwner(other)) return;
    const SceneObject& tagged = taggedFor(other);
    if (!damageCheck(other) || !damageCheck(tagged)) return;
    SceneObject* receiver = isTarget(other) ? receiverFor(other) : nullptr;
    // Returning here leaves spent_ false, so the same flight can still hit something behind the
    // volume.
    if (!receiver && squad_bullet::onlyTriggers(other)) return;
    if (receiver) {
        ++hits_;
        receiver->sendMessage(damageMessage, FieldTraits<DamagePack>::get(DamagePack{damage, owner}));
    }
    finish(point);
}

void SquadBullet::setOff(glm::vec3 point) {
    if (spent_ || !activeAndEnabled()) return;
    finish(point);
}

void SquadBullet::finish(glm::vec3 point) {
    // Set first, so that another onHit or setOff during this flight returns early.
    spent_ = true;
    if (!hitEffect.empty()) ObjectPool::spawnAnywhere(hitEffect, point, object().rotation(), hitEffectLife);
    // The mover is asked first, then the pool mark; destroying is left for a bullet that has
    // neither.
    if (Projectile* mover = object().getComponent<Projectile>())
        mover->Release();
    else if (PooledObject* mark = object().getComponent<PooledObject>())
        mark->returnToPool();
    else
        Engine::current().destroy(object());
}

} // namespace platform
