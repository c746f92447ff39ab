/*
 * Decides whether a reported hit counts and, if so, spends the projectile. onHit() filters by
 * owner, tag and damage rules, while setOff() skips those filters; both end in finish(), which
 * leaves the effect, deals the damage and ends the flight.
 */
#include "platform/weapons/ProjectileDamage.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/Projectile.h"

namespace platform {

DECLARE_COMPONENT(ProjectileDamage, DamageBase) {
    type.field("explosive", &ProjectileDamage::explosive)
        .field("damageRadius", &ProjectileDamage::damageRadius)
        .field("pushRadius", &ProjectileDamage::pushRadius)
        .field("pushForce", &ProjectileDamage::pushForce)
        .field("upwardsModifier", &ProjectileDamage::upwardsModifier)
        .field("hitEffectLife", &ProjectileDamage::hitEffectLife)
        .readOnly("hits", &ProjectileDamage::hits);
}

void ProjectileDamage::onEnabled() {
    // A reused instance comes back still spent from its last outing and would ignore hits.
    spent_ = false;
}

void ProjectileDamage::onHit(SceneObject& other, glm::vec3 point) {
    if (spent_ || !activeAndEnabled()) return;
    if (&rootOf(other) == &rootOf(object()) || belongsToOwner(other)) return;
    const SceneObject& tagged = taggedFor(other);
    // Shots of one kind fly through each other; an untagged shot would otherwise pass every untagged wall.
    if (!object().hasTag("Untagged") && (other.hasTag(object().tag()) || tagged.hasTag(object().tag())))
        return;
    if (!damageCheck(tagged)) return;
    // Counts each accepted strike, even when the object struck is not a target and takes no
    // damage.
    ++hits_;
    finish(point, &other);
}

void ProjectileDamage::setOff(glm::vec3 point) {
    if (spent_ || !activeAndEnabled()) return;
    finish(point, nullptr);
}

void ProjectileDamage::finish(glm::vec3 point, SceneObject* struck) {
    // Set first, so a hit reported while the effect or damage below runs cannot set it off twice.
    spent_ = true;
    if (!hitEffect.empty()) ObjectPool::spawnAnywhere(hitEffect, point, object().rotation(), hitEffectLife);
    if (explosive)
        Explosion::blast(*this, point, {damageRadius, pushRadius, pushForce, upwardsModifier}, &object());
    else if (struck && isTarget(*struck))
        deliver(*struck, damage, owner);
    // The mover comes first because its Release() also marks the flight spent, which tells its
    // sweep to stop.
    if (Projectile* mover = object().getComponent<Projectile>())
        mover->Release();
    else if (PooledObject* mark = object().getComponent<PooledObject>())
        mark->returnToPool();
    else
        Engine::current().destroy(object());
}

} // namespace platform
