/*
 * Holds one agent's settings and its destination, and leaves planning and movement to the crowd of
 * the scene's navigation mesh. Enabling joins that crowd and disabling leaves it; in between, the
 * queries ask the crowd and fall back to a plain answer when there is none. The crowd is a friend
 * class and shares this object's private state, so the flags set here are part of what the two
 * agree on.
 */
#include "platform/nav/NavigationAgent.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationCrowd.h"
#include "platform/nav/NavigationMesh.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform {

// These are properties rather than plain fields so that writes go through the setters, with their
// checks and, for the destination, planning.
DECLARE_COMPONENT(NavigationAgent, Component) {
    type.property("destination", &NavigationAgent::destination, &NavigationAgent::setDestination)
        .property("isStopped", &NavigationAgent::isStopped, &NavigationAgent::setIsStopped)
        .property("speed", &NavigationAgent::speed, &NavigationAgent::setSpeed)
        .property("acceleration", &NavigationAgent::acceleration, &NavigationAgent::setAcceleration)
        .property("angularSpeed", &NavigationAgent::angularSpeed, &NavigationAgent::setAngularSpeed)
        .property("stoppingDistance", &NavigationAgent::stoppingDistance,
                  &NavigationAgent::setStoppingDistance)
        .property("radius", &NavigationAgent::radius, &NavigationAgent::setRadius)
        .property("height", &NavigationAgent::height, &NavigationAgent::setHeight)
        .readOnly("remainingDistance", &NavigationAgent::remainingDistance)
        .readOnly("isOnNavMesh", &NavigationAgent::isOnNavMesh)
        .readOnly("hasPath", &NavigationAgent::hasPath)
        .readOnly("velocity", &NavigationAgent::velocity)
        // No "stop"/"resume" operations: named messages of those names are the game's own (its opponents'
        // animation events), and would reach the agent too. Stopping is isStopped.
        .op("setDestination", &NavigationAgent::setDestination)
        .op("warp", &NavigationAgent::warp)
        .op("resetPath", &NavigationAgent::resetPath);
}

namespace {
// The crowd, when this agent is in a running engine's scene.
NavigationCrowd* crowdOf(const NavigationAgent& agent, bool ready) {
    // An inactive agent gets nullptr just as a missing mesh does, so callers need an answer
    // without a crowd. `ready` picks readyCrowd(), which planning asks for; the plain queries and
    // resetPath use crowd().
    if (!agent.activeAndEnabled()) return nullptr;
    NavigationMesh* mesh = NavigationMesh::find();
    if (!mesh) return nullptr;
    return ready ? &mesh->readyCrowd() : &mesh->crowd();
}

// NaN and infinity fail either way. Zero depends on the flag: a speed of 0 passes, a radius of 0
// does not.
bool valid(float value, bool mustBePositive) {
    return std::isfinite(value) && (mustBePositive ? value > 0 : value >= 0);
}
} // namespace

// Gives `value` back unchanged in every case; the warning is the only effect, so a setter stores a
// bad value too.
float NavigationAgent::checked(float value, const char* field, bool mustBePositive) const {
    // Content gets its error from checkFields; at run time the bad value is kept and used as the nearest
    // sensible one.
    if (created() && !valid(value, mustBePositive))
        log::warning(object().path(), ":NavigationAgent.", field, " set to ", value, ": must be ",
                     mustBePositive ? "above 0" : "0 or more");
    return value;
}

void NavigationAgent::setSpeed(float v) {
    speed_ = checked(v, "speed", false);
}
void NavigationAgent::setAcceleration(float v) {
    acceleration_ = checked(v, "acceleration", false);
}
void NavigationAgent::setAngularSpeed(float v) {
    angularSpeed_ = checked(v, "angularSpeed", false);
}
void NavigationAgent::setStoppingDistance(float v) {
    stoppingDistance_ = checked(v, "stoppingDistance", false);
}
void NavigationAgent::setRadius(float v) {
    radius_ = checked(v, "radius", true);
}
void NavigationAgent::setHeight(float v) {
    height_ = checked(v, "height", true);
}

std::string NavigationAgent::checkFields() const {
    const std::pair<const char*, float> nonNegative[] = {{"speed", speed_},
                                                         {"acceleration", acceleration_},
                                                         {"angularSpeed", angularSpeed_},
                                                         {"stoppingDistance", stoppingDistance_}};
    // The first bad field ends the check, so one message comes back even when several fields are
    // wrong.
    for (const auto& [name, value] : nonNegative)
        if (!valid(value, false)) return std::string(name) + ": must be 0 or more";
    if (!valid(radius_, true)) return "radius: must be above 0";
    if (!valid(height_, true)) return "height: must be above 0";
    // One sum tests all three parts: a NaN or an infinity in any of them leaves it non-finite.
    // Finite parts so large that their sum overflows are refused as well.
    if (!std::isfinite(destination_.x + destination_.y + destination_.z))
        return "destination: must be finite";
    return {};
}

glm::vec3 NavigationAgent::destination() const {
    return destinationSet_ ? destination_ : object().position();
}

bool NavigationAgent::setDestination(glm::vec3 target) {
    // Once the agent is created, a bad target changes nothing: the earlier destination and path
    // stay in force.
    if (!std::isfinite(target.x + target.y + target.z)) {
        if (created())
            log::warning(object().path(), ":NavigationAgent.destination: not a finite position");
        else
            destination_ = target; // content reports it through checkFields
        return false;
    }
    // Stored before the crowd is asked, because plan() is given only the agent and no target. The
    // flags also stay set when planning fails, so the wish is still there when the agent joins a
    // crowd later.
    destination_ = target;
    destinationSet_ = true;
    following_ = true;
    NavigationCrowd* crowd = crowdOf(*this, true);
    return crowd && crowd->plan(*this);
}

// destination_ and destinationSet_ are left alone, so destination() still reports the last target
// after a reset. Clearing following_ makes remainingDistance() 0 when there is no crowd to ask.
void NavigationAgent::resetPath() {
    if (NavigationCrowd* crowd = crowdOf(*this, false)) crowd->stopFollowing(*this);
    following_ = false;
    arrived_ = false;
}

bool NavigationAgent::warp(glm::vec3 position) {
    NavigationMesh* mesh = NavigationMesh::find();
    // Goes to the mesh directly instead of through crowdOf, so the request reaches the crowd even
    // while the agent is disabled.
    return mesh && mesh->readyCrowd().warp(*this, position);
}

float NavigationAgent::remainingDistance() const {
    if (NavigationCrowd* crowd = crowdOf(*this, false)) return crowd->remainingDistance(*this);
    // Without a crowd, an agent at (0, 0, 0) heading for (3, 0, 4) reports 5, and one with nothing
    // to follow reports 0.
    return following_ ? glm::distance(object().position(), destination_) : 0.0f;
}

bool NavigationAgent::isOnNavMesh() const {
    NavigationCrowd* crowd = crowdOf(*this, false);
    return crowd && crowd->inCrowd(*this);
}

bool NavigationAgent::hasPath() const {
    NavigationCrowd* crowd = crowdOf(*this, false);
    return crowd && crowd->hasPath(*this);
}

glm::vec3 NavigationAgent::velocity() const {
    NavigationCrowd* crowd = crowdOf(*this, false);
    return crowd ? crowd->velocity(*this) : glm::vec3(0.0f);
}

void NavigationAgent::onEnabled() {
    // Joining places the agent on the mesh, so it asks for the ready crowd.
    if (NavigationMesh* mesh = NavigationMesh::find()) mesh->readyCrowd().join(*this);
}

void NavigationAgent::onDisabled() {
    // crowdOf would not do here: it refuses an agent that no longer counts as active and enabled,
    // and such an agent must still be able to leave.
    if (NavigationMesh* mesh = NavigationMesh::find()) mesh->crowd().leave(*this);
}

} // namespace platform
