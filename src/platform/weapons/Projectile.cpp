/*
 * Flies a projectile from the moment it is shown until something stops it or its life runs out.
 * Showing it resets the flight; each physics step then updates the velocity, sweeps the path ahead
 * and moves the object only if nothing on the way ended the flight. Hits from the sweep and from
 * the point-blank check both go through report(), which leaves the outcome to the object's
 * DamageBase. Once spent_ is set, further steps and releases do nothing until the object is shown
 * again.
 */
#include "platform/weapons/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/weapons/DamageBase.h"
#include "platform/weapons/PointBlank.h"
#include "platform/weapons/PooledObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

DECLARE_COMPONENT(Projectile, Component) {
    type.field("speed", &Projectile::speed)
        .field("ballistic", &Projectile::ballistic)
        .field("gravityScale", &Projectile::gravityScale)
        .field("homing", &Projectile::homing)
        .field("target", &Projectile::target)
        .field("homingRange", &Projectile::homingRange)
        .field("turnRate", &Projectile::turnRate)
        .field("aimHeight", &Projectile::aimHeight)
        .field("life", &Projectile::life)
        .field("setOffAtEnd", &Projectile::setOffAtEnd)
        .field("hitTriggers", &Projectile::hitTriggers)
        .field("owner", &Projectile::owner)
        .readOnly("velocity", &Projectile::velocity)
        .readOnly("age", &Projectile::age)
        .readOnly("chasing", &Projectile::chasing)
        .readOnly("spent", &Projectile::spent)
        .op("Release", &Projectile::Release);
}

namespace {

constexpr float seekInterval = 0.2f; // seconds between looks for a new target

} // namespace

std::string Projectile::checkFields() const {
    // The tests are written as negations so that NaN, which fails every comparison, is refused as
    // well.
    if (!(speed >= 0)) return "speed: must not be negative";
    if (!(life > 0)) return "life: must be above 0";
    if (!(turnRate >= 0)) return "turnRate: must not be negative";
    return {};
}

void Projectile::onCreate() {
    damage_ = object().getComponent<DamageBase>();
}

// The launch direction is read here once, so the object must already be turned the right way when
// it is shown. Later steps work from velocity_ alone.
void Projectile::onEnabled() {
    velocity_ = object().forward() * speed;
    age_ = 0;
    nextSeek_ = 0;
    chasing_ = target;
    spent_ = false;
}

const SceneObject* Projectile::shooter() const {
    if (SceneObject* o = owner.get()) return o;
    if (const DamageBase* d = damage_.get()) return d->owner.get();
    return nullptr;
}

// Comparing roots covers whole hierarchies: a hit on any part of the projectile or of its shooter
// is passed over.
bool Projectile::skipped(const SceneObject& hit) const {
    const SceneObject& root = rootOf(hit);
    if (&root == &rootOf(object())) return true;
    const SceneObject* from = shooter();
    return from && &root == &rootOf(*from);
}

void Projectile::Release() {
    if (spent_) return;
    // Set before the object is handed back or destroyed, so a second call during the same flight
    // returns at once.
    spent_ = true;
    velocity_ = glm::vec3(0.0f);
    if (PooledObject* mark = object().getComponent<PooledObject>())
        mark->returnToPool();
    else
        Engine::current().destroy(object());
}

bool Projectile::report(SceneObject& hit, glm::vec3 point) {
    if (skipped(hit)) return false;
    // Moved to the point of impact first, so whatever the damage does from the object's position
    // happens there and not at the start of the step.
    object().setPosition(point);
    if (DamageBase* d = damage_.get(); d && d->activeAndEnabled())
        d->onHit(hit, point);
    else
        Release();
    // A hit the damage let through (an ignored tag) leaves it flying.
    return spent_ || !object().activeInHierarchy();
}

bool Projectile::sweep(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 path = to - from;
    const float length = glm::length(path);
    // Without movement there is no direction, and the division below would be by zero.
    if (!(length > 0)) return false;
    const glm::vec3 direction = path / length;
    // The nearest hit is nearly always the one that counts; only when it is passed by do we need them all.
    const std::optional<RaycastHit> first =
        Physics::raycast(from, direction, length, Physics::allLayers, hitTriggers);
    if (!first) return false;
    if (report(*first->object, first->point)) return true;
    for (const RaycastHit& hit :
         Physics::raycastAll(from, direction, length, Physics::allLayers, hitTriggers)) {
        // The first hit has already been reported and must not be struck twice. With an ignored
        // collider at 0.4 m and a wall at 0.9 m on a 1.2 m path, the first call lets the shot by
        // and this loop reports the wall.
        if (hit.collider == first->collider || hit.distance < first->distance) continue;
        if (report(*hit.object, hit.point)) return true;
    }
    return false;
}

bool Projectile::startFrom(const SceneObject& from, const SceneObject& launcher) {
    // True tells the caller that the flight is already over.
    if (spent_) return true;
    const glm::vec3 muzzle = object().position();
    for (const PointBlankHit& hit : PointBlank::hits(from, launcher, muzzle, hitTriggers))
        if (report(*hit.object, hit.point)) return true;
    // Nothing there it stops at: it leaves the muzzle as it was launched.
    object().setPosition(muzzle);
    return false;
}

void Projectile::seekTarget() {
    const DamageBase* d = damage_.get();
    if (!d || d->targetTags.empty()) return;
    const glm::vec3 here = object().position();
    // Distances are compared squared, which spares a root for each candidate: a homingRange of 60
    // gives a limit of 3600. An object exactly at the limit still counts.
    float best = homingRange * homingRange;
    SceneObject* nearest = nullptr;
    for (const std::string& tag : d->targetTags)
        for (SceneObject* candidate : Engine::current().findAllWithTag(tag)) {
            if (skipped(*candidate)) continue;
            const glm::vec3 to = candidate->position() - here;
            const float distance = glm::dot(to, to);
            if (distance <= best) {
                best = distance;
                nearest = candidate;
            }
        }
    // Also clears the old target when nothing is in range.
    chasing_ = nearest;
}

void Projectile::steer(float dt) {
    SceneObject* chased = chasing_.get();
    if (!chased || !chased->activeInHierarchy()) {
        chased = nullptr;
        // Searching goes through every object with a target tag, so it is done at intervals and
        // not each step. Both age_ and nextSeek_ start at 0, so a flight without a target searches
        // on its first homing step.
        if (age_ >= nextSeek_) {
            nextSeek_ = age_ + seekInterval;
            seekTarget();
            chased = chasing_.get();
        }
        if (!chased) return;
    }
    const float currentSpeed = glm::length(velocity_);
    if (!(currentSpeed > 0)) return;
    const glm::vec3 heading = velocity_ / currentSpeed;
    const glm::vec3 toTarget = chased->position() + glm::vec3(0, aimHeight, 0) - object().position();
    const float distance = glm::length(toTarget);
    if (!(distance > 1e-4f)) return;
    const glm::vec3 wanted = toTarget / distance;
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos gives
    // NaN.
    const float angle = std::acos(glm::clamp(glm::dot(heading, wanted), -1.0f, 1.0f));
    // Limits the turn for this step: 180 degrees a second over a step of 0.02 s allows 3.6
    // degrees. Taking the smaller angle keeps it from swinging past the target.
    const float turn = std::min(angle, glm::radians(turnRate) * dt);
    if (!(turn > 1e-6f)) return;
    glm::vec3 axis = glm::cross(heading, wanted);
    if (glm::length(axis) < 1e-6f) axis = object().up(); // straight away from it: turn either way
    // Only the heading is rotated; the speed is multiplied back in, so homing never speeds the
    // shot up or slows it down.
    velocity_ = glm::angleAxis(turn, glm::normalize(axis)) * heading * currentSpeed;
}

void Projectile::onPhysicsStep() {
    if (spent_) return;
    const float dt = static_cast<float>(Time::physicsStep());
    age_ += dt;
    // Gravity comes before steering and the sweep, so the path tested is the one the object really
    // flies this step.
    if (ballistic) velocity_ += Physics::gravity() * gravityScale * dt;
    if (homing) steer(dt);
    const glm::vec3 from = object().position();
    const glm::vec3 to = from + velocity_ * dt;
    // The object may already be back in the pool or due to be destroyed, so nothing after this may
    // move it.
    if (sweep(from, to)) return;
    object().setPosition(to);
    const float currentSpeed = glm::length(velocity_);
    // A projectile that has almost stopped keeps its last facing, since its velocity no longer
    // gives a usable direction.
    if (currentSpeed > 1e-4f) object().setRotation(facingAlong(velocity_ / currentSpeed));
    if (age_ >= life) {
        if (setOffAtEnd)
            if (DamageBase* d = damage_.get()) d->setOff(to);
        // If setting it off has already released it, spent_ makes this call do nothing.
        Release();
    }
}

} // namespace platform
