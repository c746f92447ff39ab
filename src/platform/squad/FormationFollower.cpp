/*
 * Each frame a follower settles on a target, then does one of three things: it fights that target,
 * walks to its formation slot, or holds. While leader() returns a captain, the target is copied
 * from it and the slot is asked of it; otherwise the follower searches for itself. Walking, firing
 * and animation all go through fighting_, which onCreate gathers for the component. Dying and
 * being disabled share one clean-up, and down_ then keeps onFrame idle until onEnabled clears it.
 */
#include "platform/squad/FormationFollower.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/squad/SquadCaptain.h"

namespace platform {

DECLARE_COMPONENT(FormationFollower, Component) {
    type.field("captain", &FormationFollower::captain)
        .field("engageRange", &FormationFollower::engageRange)
        .field("fireInterval", &FormationFollower::fireInterval)
        .field("aimHeight", &FormationFollower::aimHeight)
        .field("targetTag", &FormationFollower::targetTag)
        .field("sightRange", &FormationFollower::sightRange)
        .field("loseRange", &FormationFollower::loseRange)
        .field("weapon", &FormationFollower::weapon)
        .field("launcher", &FormationFollower::launcher)
        .field("walkParameter", &FormationFollower::walkParameter)
        .field("aimParameter", &FormationFollower::aimParameter)
        .readOnly("target", &FormationFollower::target)
        .readOnly("engaging", &FormationFollower::engaging)
        .readOnly("slot", &FormationFollower::slot)
        .readOnly("shotsFired", &FormationFollower::shotsFired)
        .readOnly("down", &FormationFollower::down)
        .op("OnDead", &FormationFollower::OnDead);
}

namespace formation_follower {
constexpr double lookInterval = 0.2; // seconds between looks for a target of its own
} // namespace formation_follower

std::string FormationFollower::checkFields() const {
    if (!(engageRange > 0)) return "engageRange: must be above 0";
    if (!(fireInterval >= 0)) return "fireInterval: must not be negative";
    if (!(sightRange >= 0)) return "sightRange: must not be negative";
    // The gap between the two ranges stops a target at the edge from being gained and lost
    // repeatedly: with 25 and 40, one found at 24 is kept until it is more than 40 away.
    if (!(loseRange >= sightRange)) return "loseRange: must not be less than sightRange";
    return {};
}

SquadCaptain* FormationFollower::leader() const {
    SquadCaptain* c = captain.get();
    if (!c || !c->activeAndEnabled() || c->down() || c->object().isDestroyed()) return nullptr;
    return c;
}

void FormationFollower::onCreate() {
    fighting_.gather(*this);
    slot_ = object().position();
}

void FormationFollower::onEnabled() {
    down_ = false;
}

void FormationFollower::OnDead() {
    down_ = true;
    // Death leaves the component enabled, so the clean-up is called directly; down_ then stops
    // onFrame from starting anything again.
    onDisabled();
}

void FormationFollower::onDisabled() {
    fighting_.hold();
    target_ = {};
    fighting_.animate(walkParameter, false, aimParameter);
}

void FormationFollower::onFrame() {
    if (down_) return;
    SceneObject& self = object();
    const glm::vec3 here = self.position();
    SquadCaptain* lead = leader();
    // The captain's target is taken even when it is empty, so a follower drops its own find as
    // soon as it is led.
    if (lead) {
        // The captain decides what the squad fights.
        target_ = lead->target();
    } else {
        if (!SquadFighting::stillInSight(target_, here, loseRange)) target_ = {};
        // Only the search is spaced out by nextLook_; losing a target is checked on every unled
        // frame.
        if (!target_ && Time::sinceStart() >= nextLook_) {
            nextLook_ = Time::sinceStart() + formation_follower::lookInterval;
            target_ = SquadFighting::nearestTagged(targetTag, here, sightRange, self);
        }
    }

    bool aiming = false;
    if (SceneObject* t = target_.get()) {
        aiming = fighting_.engage(self, *t, engageRange, fireInterval, aimHeight);
    } else if (const auto place = lead ? lead->slotFor(*this) : std::nullopt) {
        slot_ = *place;
        fighting_.walkTo(slot_);
    } else {
        // Reached without a captain, or when the captain has no place for this follower.
        slot_ = here;
        fighting_.hold();
    }
    fighting_.animate(walkParameter, aiming, aimParameter);
}

} // namespace platform
