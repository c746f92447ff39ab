/*
 * Holds the fighting and walking that captains and followers share. gather fills the handles
 * first; after that engage either walks towards a target or stops, aims and fires, and it uses
 * walkTo and hold for the movement. The last destination asked for and the time of the last shot
 * are remembered between calls, which keeps path requests and shots from being repeated every
 * frame. A missing agent, weapon or animation controller just leaves that part out.
 */
#include "platform/squad/SquadFighting.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/weapons/DamageBase.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

namespace platform {

namespace squad_fighting {

constexpr float replanDistance = 0.5f; // a destination moved less than this is not asked again...
constexpr double replanInterval = 1.0; // ...unless this long has passed
constexpr float walkingSpeed = 0.2f;

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace squad_fighting

using namespace squad_fighting;

// Only empty handles are filled, so one set beforehand stays.
void SquadFighting::gather(Component& owner) {
    SceneObject& self = owner.object();
    if (!agent) agent = self.getComponent<NavigationAgent>();
    if (!weapon) weapon = self.getComponentInChildren<WeaponController>(true);
    // A launcher is looked for only without a weapon controller, because engage takes the
    // controller's current launcher when there is one.
    if (!launcher && !weapon) launcher = self.getComponentInChildren<WeaponLauncher>(true);
    if (!animation) animation = self.getComponentInChildren<AnimationController>(true);
}

ObjectRef SquadFighting::nearestTagged(const std::string& tag, glm::vec3 from, float range,
                                       const SceneObject& self) {
    if (tag.empty() || !(range > 0)) return {};
    SceneObject* best = nullptr;
    // Squared distances are compared, which spares a square root. A range of 25 starts at 625, so
    // a candidate offset by (15, 0, 20) is just accepted; of two equally near, the later one wins.
    float bestDistance = range * range;
    for (SceneObject* candidate : Engine::current().findAllWithTag(tag)) {
        if (candidate->isDestroyed() || &rootOf(*candidate) == &rootOf(self)) continue;
        const glm::vec3 to = candidate->position() - from;
        const float distance = glm::dot(to, to);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Sight here means shown, not destroyed and near enough; nothing tests for walls between.
bool SquadFighting::stillInSight(const ObjectRef& target, glm::vec3 from, float range) {
    const SceneObject* o = target.get();
    return o && o->activeInHierarchy() && !o->isDestroyed() && glm::distance(o->position(), from) <= range;
}

void SquadFighting::walkTo(glm::vec3 point) {
    NavigationAgent* a = agent.get();
    if (!a || !a->activeAndEnabled()) return;
    const double now = Time::sinceStart();
    // Lifts the stop that engage sets while shooting.
    a->setIsStopped(false);
    // The point is compared with the last one asked for, not the last one passed in, so small
    // moves add up: three steps of 0.2 in one direction make 0.6 and bring a new request.
    if (hasAsked && glm::distance(asked, point) < replanDistance && now - askedAt < replanInterval &&
        a->hasPath())
        return;
    asked = point;
    hasAsked = true;
    askedAt = now;
    a->setDestination(point);
}

void SquadFighting::hold() {
    NavigationAgent* a = agent.get();
    // hasAsked lets the path be reset once rather than on each idle frame. Clearing it also makes
    // the next walkTo ask again, even for the same point.
    if (!a || !a->activeAndEnabled() || !hasAsked) return;
    a->resetPath();
    hasAsked = false;
}

bool SquadFighting::engage(SceneObject& self, SceneObject& target, float range, float interval,
                           float aimHeight) {
    const glm::vec3 here = self.position();
    const glm::vec3 there = target.position();
    // Range and facing are measured on the level, so a target on higher ground does not tilt the
    // body.
    const glm::vec3 across = flat(here - there);
    const float distance = glm::length(across);
    // Since the range is above 0, the division below never meets a zero distance. With a range of
    // 15 and a target 20 metres away, the spot lies 12 metres from the target, an 8 metre walk.
    if (distance > range) {
        // A firing position on the near side of the target, a little inside the range so a step of the
        // target does not put it straight out again.
        glm::vec3 spot = there + across / distance * (range * 0.8f);
        if (NavigationMesh* mesh = NavigationMesh::find())
            if (const auto onMesh = mesh->nearestPoint(spot, range)) spot = *onMesh;
        walkTo(spot);
        return false;
    }
    hold();
    if (NavigationAgent* a = agent.get(); a && a->activeAndEnabled()) a->setIsStopped(true);
    // When it stands right on the target there is no direction to face, so the old rotation is
    // kept.
    if (distance > 1e-3f) self.setRotation(facingAlong(-across / distance));

    WeaponLauncher* gun = launcher.get();
    // Asked for on each call, so a change of weapon is followed. With no gun the aiming is
    // skipped.
    if (WeaponController* controller = weapon.get()) gun = controller->currentLauncher();
    if (gun) {
        // The gun turns, and the muzzle on it with it; a muzzle placed elsewhere is turned as well.
        SceneObject* muzzle = gun->muzzle.get();
        const glm::vec3 from = muzzle ? muzzle->position() : gun->object().position();
        // Aims from the muzzle at a point aimHeight above the target's origin, so unlike the body
        // the gun does pitch.
        const glm::vec3 to = there + glm::vec3(0, aimHeight, 0) - from;
        if (glm::length(to) > 1e-3f) {
            const glm::quat aim = facingAlong(glm::normalize(to));
            gun->object().setRotation(aim);
            if (muzzle && muzzle != &gun->object()) muzzle->setRotation(aim);
        }
    }
    const double now = Time::sinceStart();
    // An interval of 0 tries on each call; with 1.2, a shot at 10.0 allows the next from 11.2.
    if (now - lastShot >= interval) {
        bool fired = false;
        if (WeaponController* controller = weapon.get())
            fired = controller->LaunchWeapon();
        else if (WeaponLauncher* only = launcher.get())
            fired = only->Shoot();
        // A refused launch leaves lastShot alone, so it is tried again on the next call instead of
        // costing an interval.
        if (fired) {
            lastShot = now;
            ++shots;
        }
    }
    // True means in range and aiming, whether or not a shot was fired.
    return true;
}

void SquadFighting::animate(const std::string& walkParameter, bool aiming, const std::string& aimParameter) {
    AnimationController* anim = animation.get();
    if (!anim || anim->controller().empty()) return;
    const NavigationAgent* a = agent.get();
    // Taken from the agent's actual speed, not from whether a walk was asked for, so a blocked
    // agent does not play its walk.
    const bool walking = a && glm::length(a->velocity()) > walkingSpeed;
    if (!walkParameter.empty() && anim->getBool(walkParameter) != walking)
        anim->setBool(walkParameter, walking);
    if (!aimParameter.empty() && anim->getBool(aimParameter) != aiming) anim->setBool(aimParameter, aiming);
}

} // namespace platform
