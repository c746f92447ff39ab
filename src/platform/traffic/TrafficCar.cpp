#include "platform/traffic/TrafficCar.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/traffic/TrafficGeometry.h"
#include "platform/traffic/TrafficNetwork.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

DECLARE_COMPONENT(TrafficCar, Component) {
    type.field("network", &TrafficCar::network)
        .field("lane", &TrafficCar::lane)
        .field("body", &TrafficCar::body)
        .field("maxSpeed", &TrafficCar::maxSpeed)
        .field("turnSpeed", &TrafficCar::turnSpeed)
        .field("acceleration", &TrafficCar::acceleration)
        .field("braking", &TrafficCar::braking)
        .field("lookAhead", &TrafficCar::lookAhead)
        .field("stopGap", &TrafficCar::stopGap)
        .field("halfLength", &TrafficCar::halfLength)
        .field("halfWidth", &TrafficCar::halfWidth)
        .field("eyeHeight", &TrafficCar::eyeHeight)
        .readOnly("speed", &TrafficCar::speed)
        .readOnly("wrecked", &TrafficCar::wrecked)
        .readOnly("blockedBy", &TrafficCar::blockedBy)
        .readOnly("takingTurn", &TrafficCar::takingTurn)
        .readOnly("distanceAlong", &TrafficCar::distanceAlong);
}

namespace traffic_car {

constexpr float steerAhead = 6.0f;    // metres ahead on the lane it steers for
constexpr float arriveMargin = 0.75f; // this near the lane's end counts as at the junction
constexpr float turnRadius = 4.5f;    // tightest turn, metres
// A car turning into a lane part way along it waits for no one: it turns only when that lane is clear this
// far behind and ahead of where it would join.
constexpr float mergeLookBack = 20.0f;
constexpr float mergeLookAhead = 8.0f;

// Where a car taking `exit` turns off its lane.
float exitLeavingPoint(const TrafficNetwork::Lane& lane, const TrafficNetwork::Exit& exit) {
    return exit.leave >= 0 ? exit.leave : lane.length;
}

bool taggedAvatar(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->hasTag("Player") || o->hasTag("HitBox")) return true;
    return false;
}

constexpr float crossingLook = 16.0f;    // metres within which it watches cars whose way crosses its own
constexpr double junctionPatience = 2.5; // seconds it waits for crossing cars before it goes anyway
constexpr double gridlockPatience = 6.0; // seconds it waits behind a car across its way before squeezing by
constexpr double junctionTurn = 2.0;     // seconds it then takes, not waiting for crossing cars

// The cars driving now, for the look across a junction.
std::vector<TrafficCar*>& driving() {
    static std::vector<TrafficCar*> all;
    return all;
}

const SceneObject* carOf(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<TrafficCar>()) return o;
    return nullptr;
}

} // namespace traffic_car

using namespace traffic_car;
using traffic::isUnder;
using traffic::level;

std::string TrafficCar::checkFields() const {
    if (!(maxSpeed >= 0)) return "maxSpeed: must not be negative";
    if (!(turnSpeed >= 0)) return "turnSpeed: must not be negative";
    if (!(acceleration > 0)) return "acceleration: must be above 0";
    if (!(braking > 0)) return "braking: must be above 0";
    if (!(lookAhead > 0)) return "lookAhead: must be above 0";
    if (!(stopGap >= 0)) return "stopGap: must not be negative";
    return {};
}

TrafficNetwork* TrafficCar::net() {
    if (TrafficNetwork* n = network.get()) return n;
    return TrafficNetwork::any();
}

bool TrafficCar::takingTurn() const {
    return Time::sinceStart() < ignoreCrossingUntil_;
}

double TrafficCar::wreckedFor() const {
    return wrecked_ ? Time::sinceStart() - wreckedAt_ : 0.0;
}

float TrafficCar::distanceAlong() const {
    auto* self = const_cast<TrafficCar*>(this);
    TrafficNetwork* n = self->net();
    if (!n || laneIndex_ < 0 || laneIndex_ >= n->laneCount()) return 0;
    const auto& l = n->laneList()[static_cast<std::size_t>(laneIndex_)];
    return glm::dot(object().position() - l.start, l.direction);
}

void TrafficCar::onDisabled() {
    std::erase(driving(), this);
}

void TrafficCar::onEnabled() {
    driving().push_back(this);
    // Shown again (from the pool, or by hand): it drives off from rest on whatever lane it is put on.
    speed_ = 0;
    wrecked_ = false;
    blockedBy_.clear();
    laneIndex_ = -1;
    junctionWait_ = 0;
    ignoreCrossingUntil_ = -1;
}

void TrafficCar::joinLane(int index) {
    TrafficNetwork* n = net();
    laneIndex_ = index;
    lane = n->laneList()[static_cast<std::size_t>(index)].name;
    pickNextExit(*n);
}

void TrafficCar::pickNextExit(TrafficNetwork& n) {
    // Only the ways off still ahead: a car joining a lane part way along has passed the junctions behind it.
    const TrafficNetwork::Lane& current = n.laneList()[static_cast<std::size_t>(laneIndex_)];
    const float along = glm::dot(object().position() - current.start, current.direction);
    std::vector<int> ahead;
    for (int i = 0; i < static_cast<int>(current.exits.size()); ++i)
        if (exitLeavingPoint(current, current.exits[static_cast<std::size_t>(i)]) > along + arriveMargin)
            ahead.push_back(i);
    nextExit_ = ahead.empty()
                    ? -1
                    : ahead[static_cast<std::size_t>(Random::range(0, static_cast<int>(ahead.size())))];
}

void TrafficCar::placeOnLane(int index, float distance) {
    TrafficNetwork* n = net();
    if (!n || index < 0 || index >= n->laneCount()) {
        log::warning(object().path(), ": TrafficCar has no lane ", index, " to be put on");
        return;
    }
    const auto& l = n->laneList()[static_cast<std::size_t>(index)];
    distance = std::clamp(distance, 0.0f, l.length);
    glm::vec3 p = l.at(distance);
    p.y = object().position().y;
    object().setPosition(p);
    object().setRotation(glm::quatLookAtLH(l.direction, glm::vec3(0, 1, 0)));
    speed_ = 0;
    joinLane(index);
}

bool TrafficCar::laneBusyAt(TrafficNetwork& n, int laneIndex, float distance) const {
    const TrafficNetwork::Lane& lane = n.laneList()[static_cast<std::size_t>(laneIndex)];
    for (const TrafficCar* other : driving()) {
        if (other == this || other->laneIndex_ != laneIndex) continue;
        const float at = glm::dot(other->object().position() - lane.start, lane.direction);
        if (at > distance - mergeLookBack && at < distance + mergeLookAhead) return true;
    }
    return false;
}

float TrafficCar::crossingCarDistance(glm::vec3 heading) const {
    // Two ways that cross meet at one point: the car that reaches it later (or, arriving together, the one
    // later in the list) stops short of it until the other is through. Cars on the same or the opposite way
    // are left to the look ahead.
    const glm::vec3 here = object().position();
    float nearest = std::numeric_limits<float>::infinity();
    const float mySpeed = std::max(speed_, 1.0f);
    for (const TrafficCar* other : driving()) {
        if (other == this || other->wrecked_) continue;
        const glm::vec3 there = other->object().position();
        glm::vec3 gap = there - here;
        gap.y = 0;
        if (glm::length(gap) > crossingLook) continue;
        const glm::vec3 theirs = level(other->object().forward());
        const float sine = heading.x * theirs.z - heading.z * theirs.x;
        if (std::abs(sine) < 0.5f) continue;
        // Where the two centre lines meet, as distances along each.
        const float mine = (gap.x * theirs.z - gap.z * theirs.x) / sine;
        const float along = (gap.x * heading.z - gap.z * heading.x) / sine;
        const float reach = halfLength + other->halfWidth + 1.0f;
        const float clearOfIt = other->halfLength + halfWidth + 1.0f;
        // Already at the meeting point or past it, it drives on (out of the other's way); a car that is
        // through it no longer counts.
        if (mine < reach || mine > crossingLook || along > crossingLook || along < -clearOfIt) continue;
        const float myTime = mine / mySpeed, theirTime = along / std::max(other->speed_, 1.0f);
        // A car already at the meeting point, or nearly, is committed to it.
        const bool theyGoFirst =
            along < clearOfIt || theirTime < myTime ||
            (theirTime == myTime && other->object().slot().index < object().slot().index);
        if (!theyGoFirst) continue;
        nearest = std::min(nearest, std::max(0.0f, mine - reach + stopGap));
    }
    return nearest;
}

float TrafficCar::clearDistance(TrafficNetwork& n, glm::vec3 heading) {
    const glm::vec3 right = glm::vec3(heading.z, 0, -heading.x);
    const glm::vec3 front = object().position() + heading * halfLength + glm::vec3(0, eyeHeight, 0);
    float nearest = std::numeric_limits<float>::infinity();
    const SceneObject* city = n.cityRoot();
    blockedBy_.clear();
    for (float side : {-1.0f, 0.0f, 1.0f}) {
        const glm::vec3 from = front + right * (side * halfWidth * 0.85f);
        for (const RaycastHit& hit : Physics::raycastAll(from, heading, lookAhead)) {
            if (hit.distance >= nearest) break;
            const SceneObject* o = hit.object;
            if (isUnder(o, &object())) continue;
            // The city's own static furniture stays off the lanes (a turn may sweep the ray over a lamp
            // post); anything else solid in the way stops the car.
            const char* what = nullptr;
            if (taggedAvatar(o))
                what = "avatar";
            else if (const SceneObject* other = carOf(o)) {
                // Taking its turn regardless, it squeezes past a car across its way (cars that block each
                // other inside a junction have no other way out); one on its own way still stops it.
                const float sine =
                    heading.x * level(other->forward()).z - heading.z * level(other->forward()).x;
                const TrafficCar* blocker = other->getComponent<TrafficCar>();
                if (Time::sinceStart() < ignoreCrossingUntil_ && std::abs(sine) > 0.5f && blocker &&
                    blocker->speed_ == 0.0f && blocker->blockedBy_ != "")
                    continue;
                what = "car";
            } else if (!hit.collider->isTrigger() && (hit.body || !isUnder(o, city)))
                what = "obstacle";
            if (!what) continue;
            nearest = hit.distance;
            blockedBy_ = what;
            break;
        }
    }
    if (Time::sinceStart() >= ignoreCrossingUntil_) {
        if (const float across = crossingCarDistance(heading) - halfLength; across < nearest) {
            nearest = std::max(0.0f, across);
            blockedBy_ = "junction";
        }
    }
    const float zebra = n.occupiedZebraAhead(front, heading, lookAhead);
    if (zebra < nearest) {
        nearest = zebra;
        blockedBy_ = "crossing";
    }
    return nearest;
}

void TrafficCar::onFrame() {
    const double dt = Time::delta();
    if (const SceneObject* b = body.get(); b && !b->activeSelf()) {
        if (!wrecked_) wreckedAt_ = Time::sinceStart();
        wrecked_ = true;
        speed_ = 0;
        return;
    }
    wrecked_ = false;
    if (dt <= 0) return;
    TrafficNetwork* n = net();
    if (!n || n->laneCount() == 0) {
        if (!warnedNoLane_) log::warning(object().path(), ": TrafficCar has no lanes to drive");
        warnedNoLane_ = true;
        speed_ = 0;
        return;
    }
    if (laneIndex_ < 0 || laneIndex_ >= n->laneCount()) {
        int index = lane.empty() ? -1 : n->laneIndex(lane);
        if (index < 0 && !lane.empty())
            log::warning(object().path(), ": TrafficCar lane \"", lane,
                         "\" is not a lane of the traffic; it takes the nearest");
        if (index < 0) index = n->nearestLane(object().position(), object().forward());
        joinLane(index);
    }
    const auto* current = &n->laneList()[static_cast<std::size_t>(laneIndex_)];
    const glm::vec3 here = object().position();
    float along = glm::dot(here - current->start, current->direction);
    const float leaveAt =
        nextExit_ >= 0 ? exitLeavingPoint(*current, current->exits[static_cast<std::size_t>(nextExit_)])
                       : current->length;
    if (along >= leaveAt - arriveMargin) {
        if (nextExit_ < 0) {
            speed_ = 0; // a dead end: it waits there
            blockedBy_ = "dead end";
            return;
        }
        const TrafficNetwork::Exit exit = current->exits[static_cast<std::size_t>(nextExit_)];
        if (exit.leave >= 0 && laneBusyAt(*n, exit.lane, exit.entry)) {
            // A turn part way along gives way to the traffic on the lane it would join: it drives straight
            // on through the junction and turns off at a later one.
            pickNextExit(*n);
        } else {
            joinLane(exit.lane);
            current = &n->laneList()[static_cast<std::size_t>(laneIndex_)];
            along = glm::dot(here - current->start, current->direction);
        }
    }
    // Steer for a point a little ahead on the lane's centre line: off the line it bends back onto it.
    glm::vec3 target = current->at(std::clamp(along + steerAhead, 0.0f, current->length));
    glm::vec3 wanted = level(target - here);
    if (glm::length(wanted) < 0.5f) wanted = current->direction;
    glm::vec3 heading = level(object().forward());
    if (glm::length(heading) < 0.5f) heading = wanted;
    const float bend = std::acos(std::clamp(glm::dot(heading, wanted), -1.0f, 1.0f));
    const float maxBend = static_cast<float>(std::max(speed_, 1.0f) / turnRadius * dt);
    if (bend > 1e-4f) {
        const float share = std::min(1.0f, maxBend / bend);
        const float side = heading.z * wanted.x - heading.x * wanted.z; // > 0: wanted lies to the right
        const float angle = (side >= 0 ? 1.0f : -1.0f) * bend * share;
        const float c = std::cos(angle), s = std::sin(angle);
        heading = level(glm::vec3(heading.x * c + heading.z * s, 0, heading.z * c - heading.x * s));
    }

    // How fast it may go: slow for a bend (now, or at the end of the lane when the next exit turns), and
    // slow enough to stop short of whatever is in the way.
    float limit = maxSpeed;
    if (bend > 0.35f) limit = std::min(limit, turnSpeed);
    if (nextExit_ >= 0 && current->exits[static_cast<std::size_t>(nextExit_)].turn != 0) {
        const float toEnd =
            exitLeavingPoint(*current, current->exits[static_cast<std::size_t>(nextExit_)]) - along;
        limit =
            std::min(limit, std::sqrt(turnSpeed * turnSpeed + 2 * braking * 0.5f * std::max(0.0f, toEnd)));
    }
    const float clear = clearDistance(*n, heading) - stopGap;
    if ((blockedBy_ == "junction" || blockedBy_ == "car") && clear <= 0) {
        junctionWait_ += dt;
        if (junctionWait_ >= (blockedBy_ == "car" ? gridlockPatience : junctionPatience)) {
            ignoreCrossingUntil_ = Time::sinceStart() + junctionTurn;
            junctionWait_ = 0;
        }
    } else if (clear > 0) {
        junctionWait_ = 0;
    }
    if (clear <= 0)
        limit = 0;
    else
        limit = std::min(limit, std::sqrt(2 * braking * clear));
    if (speed_ < limit)
        speed_ = std::min(limit, speed_ + static_cast<float>(acceleration * dt));
    else
        speed_ = limit; // braking hard enough never to touch what is ahead
    if (speed_ <= 0) return;

    glm::vec3 next = here + heading * static_cast<float>(speed_ * dt);
    next.y = here.y;
    object().setPosition(next);
    object().setRotation(glm::quatLookAtLH(heading, glm::vec3(0, 1, 0)));
}

} // namespace platform
