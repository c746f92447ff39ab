/*
 * Drives a gunner over the navigation mesh and fires its guns while it stands. onFrame() heads for
 * the target and, when the robot halts or sets off again, flips the agent's stopped flag and
 * restarts the shot routine. That flag and targetFound are what the two share: fire() reads both
 * before each shot, so a routine still running goes quiet once the robot moves or loses its
 * target. FireOn() and stopFire() run a separate, scheduled way of shooting, which does not
 * consult the stopped flag.
 */
#include "opponents/RobotAi.h"

#include "level/LevelInPlay.h"
#include "opponents/ChaseMoves.h"
#include "opponents/moveTexutreScript.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/Contact.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/WeaponController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

DECLARE_COMPONENT(RobotAi, platform::Component) {
    type.field("is_tiger", &RobotAi::is_tiger)
        .field("nav", &RobotAi::nav)
        .field("Anim", &RobotAi::Anim)
        .field("count", &RobotAi::count)
        .field("target", &RobotAi::target)
        .field("distance", &RobotAi::distance)
        .field("shootDelay", &RobotAi::shootDelay)
        .field("weapon", &RobotAi::weapon)
        .field("fireSpawn", &RobotAi::fireSpawn)
        .field("weapon2", &RobotAi::weapon2)
        .field("fireSpawn2", &RobotAi::fireSpawn2)
        .readOnly("targetFound", &RobotAi::hasTargetFound)
        .field("maxRadius", &RobotAi::maxRadius)
        .field("canvas", &RobotAi::canvas)
        .field("_istank", &RobotAi::_istank)
        .field("leftchain", &RobotAi::leftchain)
        .field("rightchain", &RobotAi::rightchain)
        .op("FireOn", &RobotAi::FireOn)
        .op("shoot", &RobotAi::shoot)
        .op("stopFire", &RobotAi::stopFire)
        .op("Move", &RobotAi::Move)
        .op("stop", &RobotAi::stop);
}

namespace {
constexpr float detectionGrowthPerFrame = 10;
constexpr float gunnerChaseSpeed = 4.5f;
constexpr float gunnerEventWalkSpeed = 1.5f;
constexpr double gunnerShotGap = 0.5;
// The agent brakes to a halt a hair beyond its stopping distance, which is `distance` itself: without this
// margin a robot could come to rest just outside it and never take its stand.
constexpr float gunnerArrivalMargin = 0.25f;

// Turns `self` about the vertical only, so a robot never leans towards a target above or below it.
void gunnerFaceFlat(platform::SceneObject& self, glm::vec3 at) {
    glm::vec3 to = at - self.position();
    to.y = 0;
    // Within a millimetre on the level there is no direction to turn to, so the present facing
    // stays.
    if (glm::dot(to, to) < 1e-6f) return;
    // Yaw 0 looks along +z; a target straight along +x gives atan2(1, 0), a turn of 90 degrees.
    self.setRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
}
} // namespace

platform::NavigationAgent* RobotAi::agent() {
    platform::NavigationAgent* a = nav.get();
    // onFrame() asks every frame, so the flag keeps a missing agent to one warning.
    if (!a && !warnedNoAgent_) {
        warnedNoAgent_ = true;
        platform::log::warning(object().path(), ":RobotAi: no navigation agent, it stands where it is");
    }
    return a;
}

void RobotAi::onStart() {
    fireHandler = true;
    // Replaces whatever distance was set up, so it has to come before the agent gets its stopping
    // distance.
    distance = static_cast<float>(platform::Random::range(30, 32));
    nav = object().getComponent<platform::NavigationAgent>();
    Anim = object().getComponent<platform::AnimationController>();
    if (platform::NavigationAgent* a = agent()) a->setStoppingDistance(distance);
    if (target) {
        targetFound = true;
        startShotRoutine();
    }
}

void RobotAi::onFrame() {
    // Grows by frames, not by seconds, and can overshoot: from 55 with a maxRadius of 60 it ends
    // at 65.
    if (auto* sphere = object().getComponent<platform::SphereCollider>();
        sphere && sphere->radius() < maxRadius)
        sphere->setRadius(sphere->radius() + detectionGrowthPerFrame);

    platform::NavigationAgent* a = agent();
    platform::SceneObject* t = target.get();
    if (t && t->activeInHierarchy()) {
        if (platform::SceneObject* c = canvas.get()) gunnerFaceFlat(*c, t->position());
        if (a) a->setDestination(t->position());
        gunnerFaceFlat(object(), t->position());
    } else {
        // A target that is gone or hidden is forgotten, so its showing again is not enough: it has
        // to be set anew, as a trigger entry does.
        targetFound = false;
        target = {};
    }
    if (!a) return;

    if (a->remainingDistance() <= distance + gunnerArrivalMargin) {
        // Already standing: the steps below belong to the moment of halting, and repeating them
        // each frame would be wasted.
        if (a->isStopped()) return;
        a->setIsStopped(true);
        // fireHandler is true while the robot is on the move and false once a halt has started its
        // routine.
        if (fireHandler) {
            fireHandler = false;
            startShotRoutine();
        }
        a->setSpeed(0);
        setAnimation(false);
    } else {
        if (!fireHandler) {
            // Replaces the standing robot's routine. While the robot keeps moving this one fires
            // nothing, but it ends after a second by setting a tank's tracks scrolling.
            startShotRoutine();
            fireHandler = true;
        }
        a->setIsStopped(false);
        a->setSpeed(gunnerChaseSpeed);
        setAnimation(true);
    }
}

void RobotAi::onTriggerEntry(const platform::Contact& contact) {
    if (!contact.object || !contact.hasTag("HitBox")) return;
    target = contact.object;
    targetFound = true;
}

void RobotAi::startShotRoutine() {
    // One routine at a time: a robot that stops, moves and stops again within a pair would otherwise keep
    // each old routine looping beside the new one and fire twice as often.
    stopSequence(routine_);
    routine_ = startSequence(shotRoutine());
}

// For a robot that stands with its target throughout, shots fall at about 0.5 and 1.0 s, the next
// routine starts at 1.5 s, and its shots follow at 2.0 and 2.5 s. Without a target the second wait
// is skipped and the loop idles, ready to fire once targetFound is set again.
platform::Sequence RobotAi::shotRoutine() {
    co_await platform::waitSeconds(gunnerShotGap);
    fire();
    platform::NavigationAgent* a = nav.get();
    if (a && a->isStopped() && targetFound) {
        co_await platform::waitSeconds(gunnerShotGap);
        fire();
    }
    co_await platform::waitSeconds(gunnerShotGap);
    // Fetched again because the agent may have gone during the wait.
    a = nav.get();
    const bool standing = a && a->isStopped();
    if (standing) {
        setTracks(false);
        // The next pair: a routine of its own, started as this one ends.
        routine_ = startSequence(shotRoutine());
    } else {
        setTracks(true);
    }
}

void RobotAi::fire() {
    platform::NavigationAgent* a = nav.get();
    // A shot refused here is skipped, not saved up; the routine simply goes on to its next wait.
    if (!a || !a->isStopped() || !targetFound || !opponentsEngage()) return;
    launch(weapon, "weapon");
    if (is_tiger) launch(weapon2, "weapon2");
}

void RobotAi::launch(const platform::Ref<platform::WeaponController>& gun, const char* field) {
    if (platform::WeaponController* w = gun.get()) {
        w->LaunchWeapon();
    } else if (!warnedNoWeapon_) {
        // One flag serves both guns, so only the first missing one is logged.
        warnedNoWeapon_ = true;
        platform::log::warning(object().path(), ":RobotAi: no ", field, ", the shot is skipped");
    }
}

void RobotAi::setTracks(bool moving) {
    if (!_istank) return;
    for (const platform::ObjectRef& chain : {leftchain, rightchain})
        if (platform::SceneObject* o = chain.get())
            if (auto* scroller = o->getComponent<moveTexutreScript>()) scroller->setEnabled(moving);
}

void RobotAi::setAnimation(bool moving) {
    ChaseMoves::showWalking(Anim.get(), moving);
}

void RobotAi::FireOn() {
    targetFound = true;
    // The first shot comes after 0.5 s, then one every shootDelay seconds, until stopFire()
    // cancels it by the same name.
    scheduleRepeating("shoot", gunnerShotGap, shootDelay);
}

void RobotAi::shoot() {
    launch(weapon, "weapon");
}

void RobotAi::stopFire() {
    // Also silences the shot routine, which keeps running but finds no target in fire().
    targetFound = false;
    cancelScheduled("shoot");
}

void RobotAi::Move() {
    platform::NavigationAgent* a = agent();
    if (!a) return;
    ChaseMoves::moveToward(a, target.get(), gunnerEventWalkSpeed);
    setAnimation(true);
}

void RobotAi::stop() {
    ChaseMoves::standStill(agent());
    setAnimation(false);
}
