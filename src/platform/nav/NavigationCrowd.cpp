#include "platform/nav/NavigationCrowd.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
glm::vec3 vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Close enough to the stopping distance to count as there: the crowd slows down towards the end of a path
// and would otherwise creep on for a long while.
constexpr float arrivalTolerance = 0.02f;
// An object moved by someone else by more than this is taken to have been put somewhere new.
constexpr float movedTolerance = 1e-3f;
// Slower than this (or this share of its speed), an agent keeps the way it faces: creeping the last few
// centimetres, its steering wobbles.
constexpr float turningSpeed = 0.05f;
constexpr float turningShare = 0.1f;
// A braking agent walks on only once its path is this much longer than its stopping distance, so that it
// does not stop and start on the line.
constexpr float restartMargin = 0.25f;

bool following(unsigned char state) {
    return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED;
}
} // namespace

void NavigationCrowd::attach(NavigationWorld* world) {
    for (const Ref<NavigationAgent>& ref : members_)
        if (NavigationAgent* a = ref.get()) a->crowdIndex_ = -1;
    crowd_.reset();
    world_ = world;
    if (!world_) return;
    while (capacity_ < static_cast<int>(members_.size()) * 2)
        capacity_ *= 2;
    crowd_.reset(dtAllocCrowd());
    const float maxRadius = std::max(1.0f, world_->settings().agentRadius);
    if (!crowd_ || !crowd_->init(capacity_, maxRadius, &world_->mesh())) {
        log::warning("navigation agents cannot walk: no room for a crowd of ", capacity_);
        crowd_.reset();
        return;
    }
    // A middle setting between quality and cost.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    for (const Ref<NavigationAgent>& ref : members_)
        if (NavigationAgent* a = ref.get()) place(*a, a->object().position());
}

void NavigationCrowd::join(NavigationAgent& agent) {
    if (std::find(members_.begin(), members_.end(), Ref<NavigationAgent>(&agent)) != members_.end()) return;
    members_.emplace_back(&agent);
    agent.crowdIndex_ = -1;
    agent.arrived_ = false;
    const auto inside = std::count_if(members_.begin(), members_.end(), [](const Ref<NavigationAgent>& r) {
        return r.get() && r.get()->crowdIndex_ >= 0;
    });
    if (crowd_ && inside >= capacity_) {
        capacity_ *= 2;
        attach(world_); // a larger crowd, everyone placed again
        return;
    }
    place(agent, agent.object().position());
}

void NavigationCrowd::leave(NavigationAgent& agent) {
    remove(agent);
    std::erase_if(members_, [&](const Ref<NavigationAgent>& r) { return !r.get() || r.get() == &agent; });
}

void NavigationCrowd::remove(NavigationAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

bool NavigationCrowd::place(NavigationAgent& agent, glm::vec3 position) {
    remove(agent);
    SceneObject& object = agent.object();
    agent.placementSeen_ = object.placementVersion();
    if (!world_ || !crowd_) return false;
    dtPolyRef polygon = 0;
    glm::vec3 snapped;
    if (!world_->nearest(position, world_->placementReach(), polygon, snapped)) return false;
    const dtCrowdAgentParams params = parameters(agent, false);
    const int index = crowd_->addAgent(&snapped.x, &params);
    if (index < 0) return false;
    agent.crowdIndex_ = index;
    object.setPosition(snapped);
    agent.placementSeen_ = object.placementVersion();
    if (agent.following_) plan(agent);
    return true;
}

dtCrowdAgentParams NavigationCrowd::parameters(const NavigationAgent& agent, bool moving) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, agent.radius_);
    p.height = std::max(0.01f, agent.height_);
    p.maxAcceleration = std::max(0.0f, agent.acceleration_);
    p.maxSpeed = moving ? std::max(0.0f, agent.speed_) : 0.0f;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    // Avoidance only while under way: it has no velocities to choose from at a standstill.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO | (moving && p.maxSpeed > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

const dtCrowdAgent* NavigationCrowd::crowdAgent(const NavigationAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowdIndex_);
    return a && a->active ? a : nullptr;
}

bool NavigationCrowd::plan(NavigationAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    // arrived_ stays: it is weighed again every frame, and a chaser told its target's place every frame would
    // otherwise stop and start on the line.
    if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtPolyRef endRef = 0;
    glm::vec3 end;
    if (!world_->nearest(agent.destination_, world_->placementReach(), endRef, end)) {
        stopFollowing(agent);
        return false;
    }
    // A destination that moved within the polygon the path already ends in (a chased target, set every
    // frame) keeps the path and moves only its end.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->targetRef == endRef &&
        ag->corridor.getLastPoly() == endRef) {
        const int count = ag->corridor.getPathCount();
        std::copy_n(ag->corridor.getPath(), count, pathBuffer_.begin());
        ag->corridor.setCorridor(&end.x, pathBuffer_.data(), count);
        dtVcopy(ag->targetPos, &end.x);
        return true;
    }
    // The whole path now, rather than the crowd's own search spread over frames: a destination set every
    // frame would restart that search every frame and never finish it.
    int count = 0;
    const dtStatus status =
        world_->query().findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, &end.x, &world_->filter(),
                                 pathBuffer_.data(), &count, maxCorners);
    if (dtStatusFailed(status) || count == 0) {
        stopFollowing(agent);
        return false;
    }
    const dtPolyRef last = pathBuffer_[static_cast<std::size_t>(count - 1)];
    glm::vec3 reachable = end;
    if (last != endRef) world_->query().closestPointOnPoly(last, &end.x, &reachable.x, nullptr);
    crowd_->requestMoveTarget(agent.crowdIndex_, endRef, &end.x);
    ag->corridor.setCorridor(&reachable.x, pathBuffer_.data(), count);
    ag->boundary.reset();
    ag->partial = last != endRef;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplanTime = 0;
    return true;
}

void NavigationCrowd::stopFollowing(NavigationAgent& agent) {
    agent.following_ = false;
    agent.arrived_ = false;
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationCrowd::warp(NavigationAgent& agent, glm::vec3 position) {
    if (!world_) return false;
    dtPolyRef polygon = 0;
    glm::vec3 snapped;
    if (!world_->nearest(position, world_->placementReach(), polygon, snapped)) return false;
    if (std::find(members_.begin(), members_.end(), Ref<NavigationAgent>(&agent)) == members_.end()) {
        agent.object().setPosition(snapped); // it joins from there when enabled
        return true;
    }
    return place(agent, snapped);
}

float NavigationCrowd::corridorLength(const dtCrowdAgent& ag, int corners, bool& exact) const {
    int count = 0;
    world_->query().findStraightPath(ag.corridor.getPos(), ag.corridor.getTarget(), ag.corridor.getPath(),
                                     ag.corridor.getPathCount(), cornerBuffer_.data(), cornerFlags_.data(),
                                     nullptr, &count, std::min(corners, maxCorners));
    glm::vec3 at = vec(ag.corridor.getPos());
    float length = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 next = vec(&cornerBuffer_[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(at, next);
        at = next;
    }
    exact = count > 0 && (cornerFlags_[static_cast<std::size_t>(count - 1)] & DT_STRAIGHTPATH_END);
    if (!exact) length += glm::distance(at, vec(ag.corridor.getTarget()));
    return length;
}

float NavigationCrowd::remainingDistance(const NavigationAgent& agent) const {
    if (!agent.following_) return 0;
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag || !following(ag->targetState))
        return glm::distance(agent.object().position(), agent.destination_);
    bool exact = false;
    return corridorLength(*ag, maxCorners, exact);
}

bool NavigationCrowd::arrived(const NavigationAgent& agent, const dtCrowdAgent& ag) const {
    const float stopping = std::max(0.0f, agent.stoppingDistance_);
    float enough = stopping + arrivalTolerance;
    if (agent.arrived_) enough += restartMargin;
    // Short of the destination, braking starts early enough to come to rest at the stopping distance rather
    // than run past it. (At the destination itself the crowd slows down smoothly of its own accord.)
    if (stopping > 0 && agent.acceleration_ > 0) {
        const float speed = glm::length(vec(ag.vel));
        enough += speed * speed / (2 * agent.acceleration_);
    }
    // The first few corners settle most frames: far from the end they already add up to more than enough.
    bool exact = false;
    const float nearBound = corridorLength(ag, DT_CROWDAGENT_MAX_CORNERS, exact);
    if (nearBound > enough) return false;
    if (exact) return true;
    return corridorLength(ag, maxCorners, exact) <= enough;
}

void NavigationCrowd::turn(NavigationAgent& agent, const dtCrowdAgent& ag, float dt) const {
    const glm::vec2 v(ag.vel[0], ag.vel[2]);
    if (glm::length(v) < std::max(turningSpeed, turningShare * agent.speed_) || !(agent.angularSpeed_ > 0))
        return;
    SceneObject& object = agent.object();
    const glm::vec3 forward = object.forward();
    const float have = std::atan2(forward.x, forward.z);
    float change = std::atan2(v.x, v.y) - have;
    change = std::remainder(change, 2 * glm::pi<float>());
    const float most = glm::radians(agent.angularSpeed_) * dt;
    change = std::clamp(change, -most, most);
    object.setRotation(glm::angleAxis(have + change, glm::vec3(0, 1, 0)));
}

void NavigationCrowd::update(float dt) {
    if (!crowd_ || !(dt > 0)) return;
    std::erase_if(members_, [](const Ref<NavigationAgent>& r) { return !r.get(); });

    for (const Ref<NavigationAgent>& ref : members_) {
        NavigationAgent& a = *ref.get();
        const SceneObject& object = a.object();
        if (object.placementVersion() == a.placementSeen_) continue;
        a.placementSeen_ = object.placementVersion();
        // Put somewhere else by the game (or turned only: then nothing to do).
        const dtCrowdAgent* ag = crowdAgent(a);
        if (!ag || glm::distance(object.position(), vec(ag->npos)) > movedTolerance)
            place(a, object.position());
    }

    for (const Ref<NavigationAgent>& ref : members_) {
        NavigationAgent& a = *ref.get();
        const dtCrowdAgent* ag = crowdAgent(a);
        if (!ag) continue;
        bool moving = false;
        if (a.following_ && following(ag->targetState)) {
            a.arrived_ = arrived(a, *ag);
            moving = !a.stopped_ && !a.arrived_;
        } else {
            a.arrived_ = false;
        }
        const dtCrowdAgentParams wanted = parameters(a, moving);
        const dtCrowdAgentParams& now = ag->params;
        if (wanted.maxSpeed != now.maxSpeed || wanted.maxAcceleration != now.maxAcceleration ||
            wanted.radius != now.radius || wanted.height != now.height ||
            wanted.updateFlags != now.updateFlags)
            crowd_->updateAgentParameters(a.crowdIndex_, &wanted);
    }

    crowd_->update(dt, nullptr);

    for (const Ref<NavigationAgent>& ref : members_) {
        NavigationAgent& a = *ref.get();
        const dtCrowdAgent* ag = crowdAgent(a);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        SceneObject& object = a.object();
        const glm::vec3 at = vec(ag->npos);
        if (at != object.position()) object.setPosition(at);
        turn(a, *ag, dt);
        a.placementSeen_ = object.placementVersion();
    }
}

bool NavigationCrowd::inCrowd(const NavigationAgent& agent) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavigationCrowd::hasPath(const NavigationAgent& agent) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    return agent.following_ && ag && following(ag->targetState);
}

glm::vec3 NavigationCrowd::velocity(const NavigationAgent& agent) const {
    const dtCrowdAgent* ag = crowdAgent(agent);
    return ag ? vec(ag->vel) : glm::vec3(0.0f);
}

} // namespace platform
