/*
 * Launches a missile with one impulse and turns its first collision into an effect, a damage
 * message and its own removal. onStart also books removal after Lifetime seconds, so a shot that
 * meets nothing still goes; spent_ makes later collisions do nothing.
 */
#include "opponents/EnemyMissileMovertank.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

DECLARE_COMPONENT(EnemyMissileMovertank, platform::Component) {
    type.field("Lifetime", &EnemyMissileMovertank::Lifetime)
        .field("Speed", &EnemyMissileMovertank::Speed)
        .field("damage", &EnemyMissileMovertank::damage)
        .field("collisionEffect", &EnemyMissileMovertank::collisionEffect);
}

namespace {
constexpr double missileEffectLife = 1.0;

// The avatar form a collider belongs to: the nearest object tagged "Player" at or above it.
platform::SceneObject* missileFormOf(platform::SceneObject* o) {
    for (; o; o = o->parent())
        if (o->hasTag("Player")) return o;
    return nullptr;
}
} // namespace

void EnemyMissileMovertank::onStart() {
    platform::Engine& engine = platform::Engine::current();
    // Booked before the body is looked up, so a missile without one is cleared away too.
    engine.destroy(object(), Lifetime);
    if (auto* body = object().getComponent<platform::RigidBody>())
        body->addImpulse(object().forward() * Speed);
    else
        platform::log::warning(object().path(), ":EnemyMissileMovertank: no rigid body, it cannot fly");
}

void EnemyMissileMovertank::onCollisionEntry(const platform::Contact& contact) {
    // Two things met in one step would each call here: one effect, one hit.
    if (spent_) return;
    spent_ = true;
    platform::Engine& engine = platform::Engine::current();
    if (!collisionEffect.empty())
        if (platform::SceneObject* effect =
                engine.instantiate(collisionEffect, object().position(), object().rotation()))
            engine.destroy(*effect, missileEffectLife);
    // A pack holds whole points, so the float is rounded, halves away from zero: 10.4 gives 10 and
    // 10.5 gives 11. The owner named is the missile itself.
    if (platform::SceneObject* form = missileFormOf(contact.object))
        form->sendMessage("ApplyDamagePlayer", platform::FieldTraits<platform::DamagePack>::get(
                                                   {static_cast<int>(std::lround(damage)), &object()}));
    // Last, since the effect and the message above still use the object.
    engine.destroy(object());
}
