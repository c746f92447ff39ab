/*
 * Holds a body's settings and motion and tells the current physics world when they change. Setters
 * store the value first and then notify, and only while registered_ is set. Forces and torques are
 * different: they add up in pending fields without a notice, while an impulse changes the velocity
 * at once. Explosions are turned into an ordinary force.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform {

// isSleeping is exposed read-only, as the component has no setter for it.
DECLARE_COMPONENT(RigidBody, Component) {
    type.property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property("drag", &RigidBody::drag, &RigidBody::setDrag)
        .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
        .property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation)
        .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
        .readOnly("isSleeping", &RigidBody::isSleeping)
        .op("addForce", &RigidBody::addForce)
        .op("addTorque", &RigidBody::addTorque)
        .op("addImpulse", &RigidBody::addImpulse)
        .op("addExplosionForce", &RigidBody::addExplosionForce);
}

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

RigidBody::~RigidBody() {
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->removeBody(*this);
}

void RigidBody::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addBody(*this);
}

void RigidBody::onDisabled() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->removeBody(*this);
}

// Shared by the setters for everything but velocity. A body outside the world needs no notice,
// since its fields already hold the new value.
void RigidBody::changed() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->bodyChanged(*this);
}

// The test is written as a negated "finite and above 0", so NaN is refused along with zero,
// negatives and infinity. Zero cannot be allowed because addImpulse divides by the mass.
void RigidBody::setMass(float mass) {
    if (mass == mass_) return;
    // Content is checked as a whole by checkFields; a later bad value is refused.
    if (created() && !(std::isfinite(mass) && mass > 0)) {
        log::warning(object().path(), ":RigidBody.mass must be above 0, not ", mass, "; kept as it was");
        return;
    }
    mass_ = mass;
    changed();
}

void RigidBody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    changed();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    changed();
}

// Unlike mass, zero is a valid drag: it means no slowing.
void RigidBody::setDrag(float drag) {
    if (drag == drag_) return;
    if (created() && !(std::isfinite(drag) && drag >= 0)) {
        log::warning(object().path(), ":RigidBody.drag cannot be ", drag, "; kept as it was");
        return;
    }
    drag_ = drag;
    changed();
}

void RigidBody::setAngularDrag(float drag) {
    if (drag == angularDrag_) return;
    if (created() && !(std::isfinite(drag) && drag >= 0)) {
        log::warning(object().path(), ":RigidBody.angularDrag cannot be ", drag, "; kept as it was");
        return;
    }
    angularDrag_ = drag;
    changed();
}

void RigidBody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    changed();
}

// Non-finite values are refused even before the component is created, unlike in the mass and drag
// setters. There is no early return for an equal value, so setting the same velocity again still
// notifies the world.
void RigidBody::setVelocity(glm::vec3 velocity) {
    if (!finite(velocity)) {
        log::warning("RigidBody velocity cannot be non-finite; kept as it was");
        return;
    }
    velocity_ = velocity;
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->bodyVelocityChanged(*this);
}

void RigidBody::setAngularVelocity(glm::vec3 velocity) {
    if (!finite(velocity)) {
        log::warning("RigidBody angular velocity cannot be non-finite; kept as it was");
        return;
    }
    angularVelocity_ = velocity;
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->bodyVelocityChanged(*this);
}

// Calls add up: (1, 0, 0) followed by (2, 0, 0) leaves (3, 0, 0) pending. A kinematic body or a
// non-finite force is ignored without a warning.
void RigidBody::addForce(glm::vec3 force) {
    if (!movable() || !finite(force)) return;
    pendingForce_ += force;
}

void RigidBody::addTorque(glm::vec3 torque) {
    if (!movable() || !finite(torque)) return;
    pendingTorque_ += torque;
}

// movable() guarantees a mass above 0 for the division. An impulse of (4, 0, 0) on a mass of 2
// adds 2 to the X velocity. Going through setVelocity notifies the world and refuses a sum that is
// not finite.
void RigidBody::addImpulse(glm::vec3 impulse) {
    if (!movable() || !finite(impulse)) return;
    setVelocity(velocity_ + impulse / mass_);
}

// Distance is measured to the object's origin, not to the nearest surface of its colliders, so a
// large object whose origin lies outside the radius gets no push.
void RigidBody::addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier) {
    if (!movable()) return;
    const glm::vec3 centre = object().position();
    const float distance = glm::length(centre - position);
    float share = 1.0f;
    if (radius > 0) {
        if (distance >= radius) return;
        // Linear falloff: at distance 4 with radius 10 the share is 0.6, so a force of 100 pushes
        // with 60.
        share = 1.0f - distance / radius;
    }
    // Only the direction uses the lowered point; the falloff above keeps the real position. With
    // the explosion at the origin, the object at (3, 0, 0) and a modifier of 4, the offset is (3,
    // 4, 0) with length 5, giving the direction (0.6, 0.8, 0).
    const glm::vec3 from = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = centre - from;
    const float length = glm::length(direction);
    // Right at the explosion's centre there is no "away": push straight up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Queued like any other force, so it adds to forces already pending; a negative force pulls
    // inwards.
    addForce(direction * (force * share));
}

// Returns the first problem found, or an empty string when there is none. The mass test is negated
// so that NaN, which fails every comparison, is reported too.
std::string RigidBody::checkFields() const {
    if (!(mass_ > 0)) return "mass: must be above 0";
    if (drag_ < 0) return "drag: must not be negative";
    if (angularDrag_ < 0) return "angularDrag: must not be negative";
    return {};
}

} // namespace platform
