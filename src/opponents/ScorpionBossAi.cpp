#include "opponents/ScorpionBossAi.h"

#include "level/LevelInPlay.h"
#include "opponents/ChaseMoves.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/weapons/WeaponController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

DECLARE_COMPONENT(ScorpionBossAi, platform::Component) {
    type.field("nav", &ScorpionBossAi::nav)
        .field("Anim", &ScorpionBossAi::Anim)
        .field("count", &ScorpionBossAi::count)
        .field("target", &ScorpionBossAi::target)
        .field("distance", &ScorpionBossAi::distance)
        .field("shootDelay", &ScorpionBossAi::shootDelay)
        .field("weapon", &ScorpionBossAi::weapon)
        .field("fireSpawn", &ScorpionBossAi::fireSpawn)
        .readOnly("targetFound", &ScorpionBossAi::hasTargetFound)
        .op("FireOn", &ScorpionBossAi::FireOn)
        .op("shoot", &ScorpionBossAi::shoot)
        .op("stopFire", &ScorpionBossAi::stopFire)
        .op("Move", &ScorpionBossAi::Move)
        .op("stop", &ScorpionBossAi::stop);
}

namespace {
// Only the first shot waits this long; the later ones follow at shootDelay.
constexpr double bossFirstShot = 3.0;
constexpr float bossResumeSpeed = 3.5f;
constexpr float bossEventWalkSpeed = 1.5f;
// Its agent brakes a hair beyond the stopping distance (`distance` itself): it stands within this margin.
constexpr float bossArrivalMargin = 0.25f;

// Builds a rotation whose +z axis points from one place to the other, with yaw applied over pitch
// so that it never rolls. For a target 3 ahead and 4 up, dir.y is 0.8 and the pitch about -53
// degrees, which raises the muzzle; with level set, the height is dropped and only the yaw
// remains.
glm::quat bossFacing(glm::vec3 from, glm::vec3 to, bool level) {
    glm::vec3 dir = to - from;
    if (level) dir.y = 0;
    const float length = glm::length(dir);
    // Too short to normalize, so the answer is the identity rotation.
    if (length < 1e-3f) return glm::quat(1, 0, 0, 0);
    dir /= length;
    const float yaw = std::atan2(dir.x, dir.z);
    // Rounding can push dir.y slightly past 1, where asin returns NaN.
    const float pitch = level ? 0.0f : -std::asin(glm::clamp(dir.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}
} // namespace

void ScorpionBossAi::onStart() {
    // Overrides the distance set in the scene.
    distance = static_cast<float>(platform::Random::range(10, 20));
    nav = object().getComponent<platform::NavigationAgent>();
    Anim = object().getComponent<platform::AnimationController>();
    if (platform::NavigationAgent* a = nav.get())
        a->setStoppingDistance(distance);
    else
        platform::log::warning(object().path(),
                               ":ScorpionBossAi: no navigation agent, it stands where it is");
    // A target assigned later doesn't start the firing by itself; FireOn has to be called for
    // that.
    if (target) FireOn();
}

void ScorpionBossAi::onFrame() {
    // While the level's opening panels show, the avatar's form may still be hidden (the LM campaign's
    // reveal panels, the deer of the TM campaign): the boss waits at its place for play to start rather
    // than take the hidden form for a lost target, which it would never pick up again.
    if (!levelInPlay()) return;
    platform::NavigationAgent* a = nav.get();
    platform::SceneObject* t = target.get();
    if (t && t->activeInHierarchy()) {
        if (a) a->setDestination(t->position());
        // The body turns about the vertical; the stinger's muzzle aims straight at the target.
        object().setRotation(bossFacing(object().position(), t->position(), true));
        if (platform::SceneObject* muzzle = fireSpawn.get())
            muzzle->setRotation(bossFacing(muzzle->position(), t->position(), false));
    } else {
        target = {};
        stopFire();
    }
    if (!a) return;

    const float d = a->remainingDistance() - bossArrivalMargin;
    if (d <= distance && !a->isStopped()) {
        a->setIsStopped(true);
        a->setSpeed(0);
        setAnimation(false);
    } else if (d > distance && a->isStopped()) {
        a->setIsStopped(false);
        a->setSpeed(bossResumeSpeed);
        setAnimation(true);
    }
}

void ScorpionBossAi::FireOn() {
    targetFound = true;
    scheduleRepeating("shoot", bossFirstShot, shootDelay);
}

void ScorpionBossAi::shoot() {
    ChaseMoves::fire(weapon.get(), warnedNoWeapon_, object(), "ScorpionBossAi");
}

void ScorpionBossAi::stopFire() {
    targetFound = false;
    cancelScheduled("shoot");
}

void ScorpionBossAi::Move() {
    platform::NavigationAgent* a = nav.get();
    if (!a) return;
    ChaseMoves::moveToward(a, target.get(), bossEventWalkSpeed);
    setAnimation(true);
}

void ScorpionBossAi::stop() {
    ChaseMoves::standStill(nav.get());
    setAnimation(false);
}

void ScorpionBossAi::setAnimation(bool moving) {
    ChaseMoves::showWalking(Anim.get(), moving);
}
