/*
 * Moves a shot's damage from flight to target. Each frame onFrame sweeps the stretch just flown
 * for things a contact might have missed, and contacts come in through onTriggerEntry; onHit then
 * decides whether the hit counts. A plain shot messages the receiver directly, an explosive one
 * leaves all damage to explode. Hits, the timer and outside calls end in setOff, which acts once
 * per life: spent_ blocks the rest until onEnabled clears it for the next use from the pool.
 */
#include "avatar/DamagePlayer.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

DECLARE_COMPONENT(DamagePlayer, platform::DamageBase) {
    type.field("Explosive", &DamagePlayer::Explosive)
        .field("DamageRadius", &DamagePlayer::DamageRadius)
        .field("RayChecker", &DamagePlayer::RayChecker)
        .field("ExplosionRadius", &DamagePlayer::ExplosionRadius)
        .field("ExplosionForce", &DamagePlayer::ExplosionForce)
        .field("HitedActive", &DamagePlayer::HitedActive)
        .field("TimeActive", &DamagePlayer::TimeActive)
        .field("timetemp", &DamagePlayer::timetemp)
        .field("objPool", &DamagePlayer::objPool)
        .field("prevpos", &DamagePlayer::prevpos)
        .op("setOff", &DamagePlayer::setOff);
}

// Named, not anonymous: the batched compiles put this file beside others of the folder.
namespace damage_player {

constexpr const char* damageMessage = "ApplyDamagePlayer";

// Climbs to the topmost parent, so that two parts of one form compare as the same thing.
platform::SceneObject& rootOf(platform::SceneObject& o) {
    platform::SceneObject* at = &o;
    while (at->parent())
        at = at->parent();
    return *at;
}

platform::Value packOf(int amount, const platform::ObjectRef& shooter) {
    return platform::FieldTraits<platform::DamagePack>::get(platform::DamagePack{amount, shooter});
}

// An object counts as within itself. A null ancestor matches nothing, because the loop ends before
// comparing null.
bool within(const platform::SceneObject& o, const platform::SceneObject* ancestor) {
    for (const platform::SceneObject* at = &o; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

// Asks whether a component has registered the damage operation, so this code needs no knowledge of
// the health classes.
bool takesDamage(const platform::SceneObject& o) {
    for (const auto& c : o.components())
        if (c->type().findOp(damageMessage)) return true;
    return false;
}

// A form's hit box or a body part carries no health: the nearest object above it that does takes the hit.
platform::SceneObject* damageReceiver(platform::SceneObject& struck) {
    for (platform::SceneObject* at = &struck; at; at = at->parent())
        if (takesDamage(*at)) return at;
    return nullptr;
}

// Trigger volumes (pickups, spawn areas) let shots through; a form's hit box leads to its health.
bool stopsShots(const platform::Collider* collider, platform::SceneObject& object) {
    // A hit that comes without a collider counts as solid.
    return !collider || !collider->isTrigger() || damageReceiver(object) != nullptr;
}

} // namespace damage_player

using namespace damage_player;

std::string DamagePlayer::checkFields() const {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative values.
    if (!(DamageRadius >= 0)) return "DamageRadius: must not be negative";
    if (!(ExplosionRadius >= 0)) return "ExplosionRadius: must not be negative";
    if (!(TimeActive >= 0)) return "TimeActive: must not be negative";
    return {};
}

void DamagePlayer::onCreate() {
    objPool = object().getComponent<platform::PooledObject>();
}

void DamagePlayer::onEnabled() {
    // A pooled shot is enabled again for each use, so everything left from its last flight is
    // reset here.
    spent_ = false;
    // Starting one unit behind gives the first sweep a length even if the shot has not moved yet,
    // so a target right at the muzzle is found.
    prevpos = object().position() - object().forward();
    timetemp = static_cast<float>(platform::Time::sinceStart());
}

void DamagePlayer::onStart() {
    platform::SceneObject* shooter = owner.get();
    // Restarts the timer begun in onEnabled when the shooter has a collider of its own.
    if (shooter && shooter->getComponent<platform::Collider>())
        timetemp = static_cast<float>(platform::Time::sinceStart());
}

bool DamagePlayer::waitingInPool() const {
    // A shot without a PooledObject is never waiting, so it is live from the start.
    return objPool && objPool->inPool();
}

void DamagePlayer::onFrame() {
    if (waitingInPool() || spent_) return;
    platform::SceneObject& self = object();
    const glm::vec3 position = self.position();
    // The sweep is as long as the last move: from z = 0 to z = 3 along its forward direction, the
    // ray starts at 0 and runs 3, leaving no gap between frames.
    const float flown = glm::distance(prevpos, position);
    if (RayChecker && flown > 0) {
        const glm::vec3 forward = self.forward();
        platform::SceneObject& ownRoot = rootOf(self);
        platform::SceneObject* shooter = owner.get();
        platform::SceneObject* shooterRoot = shooter ? &rootOf(*shooter) : nullptr;
        for (const platform::RaycastHit& hit :
             platform::Physics::raycastAll(position - forward * flown, forward, flown)) {
            if (!hit.object || !stopsShots(hit.collider, *hit.object)) continue;
            platform::SceneObject& hitRoot = rootOf(*hit.object);
            // Roots are compared, not objects, so the shot passes through every part of itself and
            // of its shooter.
            if (&hitRoot == &ownRoot || &hitRoot == shooterRoot) continue;
            // The first thing along the way is struck as a contact would strike it.
            onHit(*hit.object, hit.point);
            break;
        }
        // The hit may have set the shot off and sent it back to the pool or destroyed it, so
        // nothing more is done with it. If onHit refused the hit, the flight goes on.
        if (spent_) return;
    }
    prevpos = position;
    // With HitedActive and a TimeActive of 0 there is no timer and only a hit ends the shot.
    // Otherwise a timetemp of 12 and a TimeActive of 3 set it off at 15; without HitedActive, 0
    // sets it off on its first live frame.
    if (!(HitedActive && TimeActive <= 0) && platform::Time::sinceStart() >= timetemp + TimeActive) setOff();
}

void DamagePlayer::onTriggerEntry(const platform::Contact& contact) {
    // Applies the same test as the sweep, so both ways of hitting agree on what lets a shot
    // through.
    if (contact.object && stopsShots(contact.collider, *contact.object)) DamageBase::onTriggerEntry(contact);
}

void DamagePlayer::onHit(platform::SceneObject& other, glm::vec3 /*point*/) {
    if (spent_) return;
    if (waitingInPool() && platform::ObjectPool::current()) return;
    // A refused hit leaves the shot flying. Equal tags are refused too, so shots sharing a tag do
    // not set each other off.
    if (!HitedActive || !damageCheck(other) || other.tag() == object().tag()) return;
    // An explosive shot sends nothing here, or its direct target would be hurt twice, once now and
    // once by the blast.
    if (!Explosive) {
        if (platform::SceneObject* receiver = damageReceiver(other))
            receiver->sendMessage(damageMessage, packOf(damage, owner));
    }
    setOff();
}

void DamagePlayer::setOff() {
    if (spent_) return;
    // Raised before the effect and the blast, so a call that comes back here from either of them
    // does nothing.
    spent_ = true;
    platform::SceneObject& self = object();
    if (!hitEffect.empty())
        platform::ObjectPool::spawnAnywhere(hitEffect, self.position(), self.rotation(), hitEffectLife);
    // The blast reads this object's position and owner, so it must come before the object is
    // pooled or destroyed.
    if (Explosive) explode();
    if (platform::PooledObject* pooled = objPool.get())
        pooled->returnToPool();
    else
        platform::Engine::current().destroy(self);
}

// Pushes bodies within ExplosionRadius, then damages objects within DamageRadius. The two radii
// are independent, so something can be pushed without being hurt, or the reverse.
void DamagePlayer::explode() {
    platform::SceneObject& self = object();
    const glm::vec3 centre = self.position();
    // A body made of several colliders is pushed once.
    std::vector<platform::RigidBody*> pushed;
    for (platform::Collider* collider : platform::Physics::overlapSphere(centre, ExplosionRadius)) {
        platform::RigidBody* body = collider->attachedBody();
        if (!body || within(body->object(), &self)) continue;
        if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->addExplosionForce(ExplosionForce, centre, ExplosionRadius, explosionUpwardsModifier);
    }
    // Each object takes the blast once, however many of its colliders it reaches.
    platform::SceneObject* shooter = owner.get();
    std::vector<platform::ObjectRef> struck;
    for (platform::Collider* collider : platform::Physics::overlapSphere(centre, DamageRadius)) {
        platform::SceneObject& hit = collider->object();
        if (within(hit, &self) || (shooter && within(hit, shooter)) || !damageCheck(hit)) continue;
        platform::SceneObject* receiver = damageReceiver(hit);
        // The receiver may sit higher up than the object hit, so the shooter is ruled out again
        // here.
        if (!receiver || (shooter && within(*receiver, shooter))) continue;
        // Compares receivers, not colliders: a form struck on three hit boxes that lead to one
        // health object is listed once.
        if (std::find(struck.begin(), struck.end(), platform::ObjectRef(receiver)) != struck.end()) continue;
        struck.emplace_back(receiver);
    }
    // Messages go out after the search is complete, because a target's reaction may change the
    // scene; a reference that has become empty by its turn is skipped. Damage does not fall off
    // with distance: with a radius of 5, targets at 1 and at 4 take the same amount.
    for (const platform::ObjectRef& target : struck)
        if (platform::SceneObject* o = target.get()) o->sendMessage(damageMessage, packOf(damage, owner));
}
