/*
 * Walks an agent along pointsToFollow, driven by contacts and not by a per-frame check. It begins
 * standing, and Move sends it to the point at index count. Entering a point's trigger advances
 * count, disables that point's box, schedules On to enable it again and calls Move. Starting and
 * stopping go through Move and stop, which keep the agent and the animation in step.
 */
#include "opponents/pedestrainWalk.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"

DECLARE_COMPONENT(pedestrainWalk, platform::Component) {
    type.field("nav", &pedestrainWalk::nav)
        .field("Anim", &pedestrainWalk::Anim)
        .field("pointsToFollow", &pedestrainWalk::pointsToFollow)
        .readOnly("count", &pedestrainWalk::currentPoint)
        .field("colliderTemp", &pedestrainWalk::colliderTemp)
        .field("target", &pedestrainWalk::target)
        .field("randomMove", &pedestrainWalk::randomMove)
        .op("Move", &pedestrainWalk::Move)
        .op("stop", &pedestrainWalk::stop)
        .op("On", &pedestrainWalk::On);
}

namespace {
constexpr float pedestrianWalkSpeed = 1.5f;
constexpr double pointColliderOffTime = 5.0;
constexpr int markerLayer = 11;
} // namespace

void pedestrainWalk::onStart() {
    nav = object().getComponent<platform::NavigationAgent>();
    Anim = object().getComponent<platform::AnimationController>();
    stop();
}

void pedestrainWalk::setAnimation(bool moving) {
    if (platform::AnimationController* anim = Anim.get()) {
        // Both flags are written together, so exactly one of them is true.
        anim->setBool("stop", !moving);
        anim->setBool("move", moving);
    }
}

void pedestrainWalk::stop() {
    if (platform::NavigationAgent* a = nav.get()) {
        a->setSpeed(0);
        a->setIsStopped(true);
    }
    setAnimation(false);
}

void pedestrainWalk::Move() {
    platform::NavigationAgent* a = nav.get();
    if (!a) {
        if (!warnedNoAgent_) {
            warnedNoAgent_ = true;
            platform::log::warning(object().path(), ":pedestrainWalk: no navigation agent, it stands");
        }
        return;
    }
    // stop set the speed to 0, so releasing the agent alone would not get it walking; an agent
    // already under way keeps its speed.
    if (a->isStopped()) {
        a->setIsStopped(false);
        a->setSpeed(pedestrianWalkSpeed);
    }
    // An empty list ends up here too, since count 0 is not below size 0; the destination then
    // stays as it was.
    if (count < 0 || count >= static_cast<int>(pointsToFollow.size())) {
        platform::log::warning(object().path(), ":pedestrainWalk: point ", count, " of ",
                               pointsToFollow.size(), " to follow does not exist, it keeps its way");
    } else {
        target = pointsToFollow[static_cast<std::size_t>(count)];
        if (platform::SceneObject* t = target.get())
            a->setDestination(t->position());
        else
            platform::log::warning(object().path(), ":pedestrainWalk: point ", count, " to follow is empty");
    }
    setAnimation(true);
}

void pedestrainWalk::switchCollider(platform::SceneObject* point, bool on) {
    // A point may have been removed while its box was off, and it need not have a box at all; both
    // cases are passed over.
    if (!point) return;
    if (auto* box = point->getComponent<platform::BoxCollider>()) box->setEnabled(on);
}

void pedestrainWalk::On() {
    switchCollider(colliderTemp.get(), true);
}

void pedestrainWalk::onTriggerEntry(const platform::Contact& contact) {
    if (contact.hasTag("point")) {
        const int points = static_cast<int>(pointsToFollow.size());
        // In order, count wraps round: three points give 0, 1, 2, 0. It advances from count, not
        // from the point touched, so touching a different point also moves it on. The random draw
        // does not exclude the point just reached.
        if (randomMove)
            count = points > 0 ? platform::Random::range(0, points) : 0;
        else
            count = count + 1 < points ? count + 1 : 0;
        // Only the last point is remembered: one reached within 5 s of another leaves the other off.
        colliderTemp = contact.object;
        switchCollider(contact.object, false);
        schedule("On", pointColliderOffTime);
        Move();
        if (contact.layer() == markerLayer) Move();
    } else if (contact.layer() == markerLayer) {
        // A marker without the point tag only renews the course to the current point; count does
        // not advance.
        Move();
    }
}

void pedestrainWalk::onCollisionEntry(const platform::Contact& contact) {
    if (contact.hasTag("HitBox") || contact.hasTag("Enemy")) stop();
}

void pedestrainWalk::onCollisionExit(const platform::Contact& contact) {
    // The same two tags as on entry, so what made it stand also lets it go. count has not changed,
    // so it heads for the same point as before.
    if (contact.hasTag("HitBox") || contact.hasTag("Enemy")) Move();
}
