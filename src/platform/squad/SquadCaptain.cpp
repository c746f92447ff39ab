/*
 * Each frame the captain prunes its squad, looks for a target, then either engages it or patrols.
 * It gives its followers no orders: they read target() and call slotFor() themselves. Membership
 * has two ends, the squad list here and the captain handle in the follower, and the methods that
 * add, remove or drop members update both. The order of the list decides the slots, so a change to
 * it moves people in the formation.
 */
#include "platform/squad/SquadCaptain.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/squad/FormationFollower.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

DECLARE_COMPONENT(SquadCaptain, Component) {
    type.field("squad", &SquadCaptain::squad)
        .field("formation", &SquadCaptain::formation)
        .field("spacing", &SquadCaptain::spacing)
        .field("patrolPoints", &SquadCaptain::patrolPoints)
        .field("arriveDistance", &SquadCaptain::arriveDistance)
        .field("targetTag", &SquadCaptain::targetTag)
        .field("sightRange", &SquadCaptain::sightRange)
        .field("loseRange", &SquadCaptain::loseRange)
        .field("engageRange", &SquadCaptain::engageRange)
        .field("fireInterval", &SquadCaptain::fireInterval)
        .field("aimHeight", &SquadCaptain::aimHeight)
        .field("weapon", &SquadCaptain::weapon)
        .field("launcher", &SquadCaptain::launcher)
        .field("walkParameter", &SquadCaptain::walkParameter)
        .field("aimParameter", &SquadCaptain::aimParameter)
        .readOnly("target", &SquadCaptain::target)
        .readOnly("engaging", &SquadCaptain::engaging)
        .readOnly("patrolIndex", &SquadCaptain::patrolIndex)
        .readOnly("shotsFired", &SquadCaptain::shotsFired)
        .readOnly("memberCount", &SquadCaptain::memberCount)
        .readOnly("down", &SquadCaptain::down)
        .op("OnDead", &SquadCaptain::OnDead)
        .op("setSquad", &SquadCaptain::setSquad)
        .op("addMember", &SquadCaptain::addMember)
        .op("removeMember", &SquadCaptain::removeMember);
}

namespace squad_captain {

constexpr double lookInterval = 0.2; // seconds between looks for a target

// In the formation: alive, shown, enabled and not on its way out.
bool inFormation(const FormationFollower* f) {
    return f && f->activeAndEnabled() && !f->down() && !f->object().isDestroyed();
}

// Slots are laid out on the level, so the pitch of the facing is removed. Looking straight up or
// down leaves almost no length to divide by, and +Z is used instead.
glm::vec3 flatForward(const SceneObject& o) {
    glm::vec3 f = o.forward();
    f.y = 0;
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : glm::vec3(0, 0, 1);
}

} // namespace squad_captain

using namespace squad_captain;

std::string SquadCaptain::checkFields() const {
    if (formation != "wedge" && formation != "line" && formation != "column")
        return "formation: must be \"wedge\", \"line\" or \"column\", not \"" + formation + "\"";
    if (!(spacing > 0)) return "spacing: must be above 0";
    if (!(arriveDistance >= 0)) return "arriveDistance: must not be negative";
    if (!(sightRange >= 0)) return "sightRange: must not be negative";
    if (!(loseRange >= sightRange)) return "loseRange: must not be less than sightRange";
    if (!(engageRange > 0)) return "engageRange: must be above 0";
    if (!(fireInterval >= 0)) return "fireInterval: must not be negative";
    return {};
}

// The list comes by value, so clearing squad below cannot empty it even when a caller passes squad
// itself. Rebuilding through addMember gives the new order and drops empty handles and duplicates.
void SquadCaptain::setSquad(std::vector<Ref<FormationFollower>> members) {
    // Those left out stop following this captain.
    for (const Ref<FormationFollower>& old : squad)
        if (FormationFollower* f = old.get();
            f && f->captain.get() == this && std::find(members.begin(), members.end(), old) == members.end())
            f->captain = {};
    squad.clear();
    for (const Ref<FormationFollower>& m : members)
        addMember(m);
}

void SquadCaptain::addMember(Ref<FormationFollower> member) {
    FormationFollower* f = member.get();
    if (!f || std::find(squad.begin(), squad.end(), member) != squad.end()) return;
    // The former captain takes it off its list, so it no longer counts towards the places there.
    if (SquadCaptain* other = f->captain.get(); other && other != this) other->removeMember(member);
    f->captain = this;
    squad.push_back(member);
}

void SquadCaptain::removeMember(Ref<FormationFollower> member) {
    const auto at = std::find(squad.begin(), squad.end(), member);
    if (at == squad.end()) return;
    squad.erase(at);
    // A link that already points to another captain is left alone.
    if (FormationFollower* f = member.get(); f && f->captain.get() == this) f->captain = {};
}

void SquadCaptain::onCreate() {
    fighting_.gather(*this);
    home_ = object().position();
    // Followers listed in content count this captain as theirs.
    const std::vector<Ref<FormationFollower>> listed = squad;
    // addMember ignores a follower already in the list, so without this the listed ones would
    // never get their captain handle set.
    squad.clear();
    for (const Ref<FormationFollower>& m : listed)
        if (m) addMember(m);
}

void SquadCaptain::onStart() {
    adoptChildren();
}

void SquadCaptain::adoptChildren() {
    // The children are copied first because detaching one shortens the child list. Walking it live
    // with children A and B, detaching A would move B to index 0 and the loop would go on at 1,
    // missing it.
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < object().childCount(); ++i)
        children.push_back(object().child(i));
    for (SceneObject* child : children) {
        FormationFollower* f = child->getComponent<FormationFollower>();
        if (!f) continue;
        // A follower riding on its captain would be carried as well as walk; it walks on its own instead.
        child->setParent(nullptr, true);
        // A child that was also listed in squad is still detached above, but keeps the place it
        // had.
        addMember(f);
    }
}

void SquadCaptain::onEnabled() {
    down_ = false;
}

void SquadCaptain::OnDead() {
    down_ = true;
    // The component stays enabled after death, so the clean-up for disabling is run by hand.
    // Followers notice through down(), which makes their leader() empty.
    onDisabled();
}

void SquadCaptain::onDisabled() {
    fighting_.hold();
    target_ = {};
    fighting_.animate(walkParameter, false, aimParameter);
}

// Frees the followers that still name this captain, leaving alone those that have since been given
// another.
void SquadCaptain::onDestroy() {
    for (const Ref<FormationFollower>& m : squad)
        if (FormationFollower* f = m.get(); f && f->captain.get() == this) f->captain = {};
}

// Erasing keeps the order of the rest, so the slots close up: when the second of four members
// goes, the third takes its place. A member that is unfit but still exists is also unlinked, so it
// must be added again to return.
void SquadCaptain::dropGone() {
    std::erase_if(squad, [this](const Ref<FormationFollower>& m) {
        FormationFollower* f = m.get();
        if (!inFormation(f)) {
            if (f && f->captain.get() == this) f->captain = {};
            return true;
        }
        return f->captain.get() != this; // taken by another captain, or let go by hand
    });
}

void SquadCaptain::look() {
    const glm::vec3 here = object().position();
    // Loss is checked on each call, while the search below runs at most once per lookInterval. A
    // target lost after the interval has passed can be replaced in the same call.
    if (!SquadFighting::stillInSight(target_, here, loseRange)) target_ = {};
    if (target_ || Time::sinceStart() < nextLook_) return;
    nextLook_ = Time::sinceStart() + lookInterval;
    target_ = SquadFighting::nearestTagged(targetTag, here, sightRange, object());
}

void SquadCaptain::patrol() {
    // Empty handles are left out, so patrolIndex_ counts the points that exist, not the entries of
    // patrolPoints.
    std::vector<SceneObject*> points;
    for (const ObjectRef& p : patrolPoints)
        if (SceneObject* o = p.get()) points.push_back(o);
    // Patrolling runs on every frame without a target, so the flag keeps this to a single warning.
    if (points.size() < patrolPoints.size() && !warnedPatrol_) {
        warnedPatrol_ = true;
        log::warning(object().path(), ": SquadCaptain skips ", patrolPoints.size() - points.size(),
                     " empty patrol point(s)");
    }
    if (points.empty()) {
        // No patrol: back to where it started, and stay.
        if (glm::distance(object().position(), home_) > arriveDistance)
            fighting_.walkTo(home_);
        else
            fighting_.hold();
        return;
    }
    // The number of points can shrink between frames: index 2 with two points left starts again at
    // 0.
    if (patrolIndex_ < 0 || patrolIndex_ >= static_cast<int>(points.size())) patrolIndex_ = 0;
    const glm::vec3 goal = points[static_cast<std::size_t>(patrolIndex_)]->position();
    glm::vec3 flatGap = goal - object().position();
    // Height is ignored, so a point placed above or below the captain's own origin can still be
    // reached.
    flatGap.y = 0;
    if (glm::length(flatGap) <= arriveDistance) {
        // Wraps round: with three points, index 2 is followed by 0. The next walk is asked for at
        // once, without waiting a frame at the point.
        patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(points.size());
        fighting_.walkTo(points[static_cast<std::size_t>(patrolIndex_)]->position());
    } else {
        fighting_.walkTo(goal);
    }
}

void SquadCaptain::onFrame() {
    // Comes before the check for death, so a fallen captain's list is pruned too.
    dropGone();
    if (down_) return;
    look();
    bool aiming = false;
    if (SceneObject* t = target_.get())
        aiming = fighting_.engage(object(), *t, engageRange, fireInterval, aimHeight);
    else
        patrol();
    fighting_.animate(walkParameter, aiming, aimParameter);
}

// Counts the fit members ahead of this one rather than using its index, so one not yet pruned
// leaves no gap: with A down, then B and C, C gets place 1. Gives -1 for a follower that is unfit
// or not listed.
int SquadCaptain::placeOf(const FormationFollower& member) const {
    int place = 0;
    for (const Ref<FormationFollower>& m : squad) {
        const FormationFollower* f = m.get();
        if (f == &member) return inFormation(f) ? place : -1;
        if (inFormation(f)) ++place;
    }
    return -1;
}

glm::vec3 SquadCaptain::slotAt(int place, glm::vec3 position, glm::vec3 forward) const {
    // `forward` must not be vertical, or the cross product is zero and cannot be normalized;
    // slotFor passes a flattened one. Facing +Z, right is +X.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    float back = 0, side = 0;
    if (formation == "column") {
        // With a spacing of 3, place 2 stands 9 metres behind.
        back = float(place + 1);
    } else if (formation == "line") {
        // One row behind, spread evenly either side of the captain's track: -1, +1, -2, +2...
        back = 1;
        // With a spacing of 3, places 0 to 3 stand at -1.5, +1.5, -4.5 and +4.5 metres, so
        // neighbours are 3 apart and nobody is directly behind the captain.
        side = (float(place / 2) + 0.5f) * (place % 2 == 0 ? -1.0f : 1.0f);
    } else {
        // Two members share each row, even places on the left and odd ones on the right. Place 3
        // is in row 2: with a spacing of 3 it stands 6 metres back and 6 to the right.
        const int row = place / 2 + 1;
        back = float(row);
        side = float(place % 2 == 0 ? -row : row);
    }
    return position - forward * (back * spacing) + right * (side * spacing);
}

std::optional<glm::vec3> SquadCaptain::slotFor(const FormationFollower& member) const {
    const int place = placeOf(member);
    if (place < 0) return std::nullopt;
    const glm::vec3 wanted = slotAt(place, object().position(), flatForward(object()));
    // The search reaches two spacings from the wanted spot; when it finds nothing, the plain
    // formation spot is returned.
    if (NavigationMesh* mesh = NavigationMesh::find())
        if (const auto onMesh = mesh->nearestPoint(wanted, spacing * 2)) return *onMesh;
    return wanted;
}

} // namespace platform
