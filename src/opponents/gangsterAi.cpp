/*
 * Drives a gunman by two separate mechanisms: a per-frame chase and a named repeating timer that
 * fires the weapon. onStart picks the stand-off distance, looks up the agent and animation, and
 * starts the timer if there is a target. Each onFrame then sends the agent to the target, turns
 * body and muzzle toward it, and switches between walking and standing. Losing the target cancels
 * the timer, and finding another starts it afresh, so target and timer have to change together.
 */
#include "opponents/gangsterAi.h"

#include "freemode/FreeModeCalm.h"
#include "opponents/ChaseMoves.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/weapons/WeaponController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

DECLARE_COMPONENT(gangsterAi, platform::Component) {
    type.field("nav", &gangsterAi::nav)
        .field("Anim", &gangsterAi::Anim)
        .readOnly("count", &gangsterAi::unusedCount)
        .field("target", &gangsterAi::target)
        .field("distance", &gangsterAi::distance)
        .field("shootDelay", &gangsterAi::shootDelay)
        .field("weapon", &gangsterAi::weapon)
        .field("fireSpawn", &gangsterAi::fireSpawn)
        .readOnly("targetFound", &gangsterAi::hasTargetFound)
        .op("FireOn", &gangsterAi::FireOn)
        .op("shoot", &gangsterAi::shoot)
        .op("stopFire", &gangsterAi::stopFire)
        .op("Move", &gangsterAi::Move)
        .op("stop", &gangsterAi::stop);
}

namespace {
constexpr double gangsterFirstShot = 3.0;
constexpr float gangsterChaseSpeed = 3.5f;
constexpr float gangsterEventWalkSpeed = 1.5f;

platform::SceneObject* activeHitBox() {
    return platform::Engine::current().findWithTag("HitBox");
}
} // namespace

void gangsterAi::startFiring() {
    // The timer finds its operation by the name "shoot", which must match the reflected name and
    // the one stopFire cancels. With a shootDelay of 1, shots come 3, 4 and 5 seconds after this
    // call.
    scheduleRepeating("shoot", gangsterFirstShot, shootDelay);
}

void gangsterAi::onStart() {
    // Overwrites whatever the field held, so it must come before the agent is given its stopping
    // distance; onFrame compares against the same number.
    distance = static_cast<float>(platform::Random::range(10, 20));
    nav = object().getComponent<platform::NavigationAgent>();
    Anim = object().getComponent<platform::AnimationController>();
    if (platform::NavigationAgent* a = nav.get())
        a->setStoppingDistance(distance);
    else
        platform::log::warning(object().path(), ":gangsterAi: no navigation agent, it stands where it is");
    if (!target) target = activeHitBox();
    if (platform::SceneObject* t = target.get()) {
        targetFound = true;
        startFiring();
        // The timer keeps running here; the first onFrame past the calm start sees no target,
        // cancels it and searches again.
        if (!t->activeInHierarchy()) target = {};
    }
}

void gangsterAi::face(platform::SceneObject& t) {
    platform::SceneObject& self = object();
    glm::vec3 flat = t.position() - self.position();
    flat.y = 0;
    // Compares a squared length, so within about 1 mm horizontally the old heading stays. A target
    // straight along +X gives atan2(1, 0), a yaw of 90 degrees.
    if (glm::dot(flat, flat) > 1e-6f)
        self.setRotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0)));
    platform::SceneObject* muzzle = fireSpawn.get();
    if (!muzzle) return;
    // At the middle of the hit box, not its object's origin at the feet, so the shots do not strike the
    // ground in front of a form.
    glm::vec3 aim = t.position();
    if (auto* box = t.getComponent<platform::Collider>()) aim = t.transformPoint(box->center());
    const glm::vec3 to = aim - muzzle->position();
    const float length = glm::length(to);
    // Looking along the up axis has no defined roll, and a zero length cannot be divided by, so a
    // nearly vertical or tiny offset leaves the muzzle as it was.
    if (length < 1e-4f || glm::length(glm::vec3(to.x, 0, to.z)) < 1e-4f * length) return;
    muzzle->setRotation(glm::quatLookAtLH(to / length, glm::vec3(0, 1, 0)));
}

void gangsterAi::onFrame() {
    // Free mode's calm start: the gang stays at its hideout.
    if (FreeModeCalm::holds()) return;
    platform::NavigationAgent* a = nav.get();
    platform::SceneObject* t = target.get();
    if (t && t->activeInHierarchy()) {
        if (a) a->setDestination(t->position());
        face(*t);
    } else {
        target = {};
        stopFire();
    }
    if (!target) {
        // Another form's hit box is shown now, or none yet: take the one there is and restart the fire timer.
        if (platform::SceneObject* found = activeHitBox()) {
            // Facing and destination used the target read earlier, so this one is followed from
            // the next frame.
            target = found;
            startFiring();
        }
    }
    // Without an agent it still turns and fires; only the walking is skipped.
    if (!a) return;
    const float d = a->remainingDistance();
    // The agent's stopped flag remembers the state, so speed and animation change only on a
    // crossing. With distance 12, it halts at 12 or less and walks again above 12.
    if (d <= distance && !a->isStopped()) {
        a->setIsStopped(true);
        a->setSpeed(0);
        setAnimation(false);
    } else if (d > distance && a->isStopped()) {
        a->setIsStopped(false);
        a->setSpeed(gangsterChaseSpeed);
        setAnimation(true);
    }
}

void gangsterAi::setAnimation(bool moving) {
    ChaseMoves::showWalking(Anim.get(), moving);
}

void gangsterAi::shoot() {
    ChaseMoves::fire(weapon.get(), warnedNoWeapon_, object(), "gangsterAi");
}

void gangsterAi::stopFire() {
    targetFound = false;
    cancelScheduled("shoot");
}

void gangsterAi::FireOn() {
    targetFound = true;
    startFiring();
}

void gangsterAi::Move() {
    platform::NavigationAgent* a = nav.get();
    if (!a) return;
    ChaseMoves::moveToward(a, target.get(), gangsterEventWalkSpeed);
    setAnimation(true);
}

void gangsterAi::stop() {
    ChaseMoves::standStill(nav.get());
    setAnimation(false);
}
