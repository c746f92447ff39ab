/*
 * Moves its object in a straight line from child to child of the route object, one physics step at
 * a time. onStart rebuilds the list, dropping whatever the field held, and onPhysicsStep steers by
 * the index _targetWaypoint, so a start value above 0 begins further along the route. A bad index
 * or a vanished point leaves the object standing, with one warning.
 */
#include "opponents/WaypointRider.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

DECLARE_COMPONENT(WaypointRider, platform::Component) {
    type.field("_targetWaypoint", &WaypointRider::_targetWaypoint)
        .field("_waypoints", &WaypointRider::_waypoints)
        .field("movementSpeed", &WaypointRider::movementSpeed);
}

namespace {
// The move is not cut short at the point, so movementSpeed times the physics step has to stay
// below 0.2, the width of this sphere, for the rider not to jump across it.
constexpr float arrivalDistance = 0.1f;
// Share of the remaining turn made in each step: 90 degrees off becomes 45, then 22.5.
constexpr float turnPerStep = 0.5f;
} // namespace

void WaypointRider::onStart() {
    _waypoints.clear();
    platform::SceneObject* route = platform::Engine::current().find("Waypoints");
    if (!route) {
        platform::log::warning(object().path(), ":WaypointRider: no object named Waypoints, it stays put");
        return;
    }
    for (std::size_t i = 0; i < route->childCount(); ++i)
        _waypoints.emplace_back(route->child(i));
}

void WaypointRider::onPhysicsStep() {
    if (arrived_) return;
    if (_targetWaypoint < 0 || _targetWaypoint >= static_cast<int>(_waypoints.size())) {
        if (!warned_) {
            warned_ = true;
            platform::log::warning(object().path(), ":WaypointRider: route point ", _targetWaypoint, " of ",
                                   _waypoints.size(), " does not exist, it stays put");
        }
        return;
    }
    platform::SceneObject* point = _waypoints[static_cast<std::size_t>(_targetWaypoint)].get();
    if (!point) {
        if (!warned_) {
            warned_ = true;
            platform::log::warning(object().path(), ":WaypointRider: route point ", _targetWaypoint,
                                   " is gone, it stays put");
        }
        return;
    }
    platform::SceneObject& self = object();
    const glm::vec3 d = point->position() - self.position();
    const float length = glm::length(d);
    if (length < arrivalDistance) {
        if (_targetWaypoint + 1 < static_cast<int>(_waypoints.size())) {
            // The rest of this step still turns toward the point just reached; moving to the new
            // one begins with the next step.
            ++_targetWaypoint;
        } else {
            arrived_ = true;
            platform::Engine::current().destroy(self);
            return;
        }
    } else {
        self.setPosition(self.position() +
                         d / length * movementSpeed * static_cast<float>(platform::Clock::physicsStep));
    }
    // A point straight above or below gives no heading to turn to.
    const glm::vec3 flat(d.x, 0, d.z);
    // The look rotation divides by the length and needs a direction that is not parallel to the up
    // vector.
    if (length < 1e-6f || glm::length(flat) < 1e-4f * length) return;
    const glm::quat facing = glm::quatLookAtLH(d / length, glm::vec3(0, 1, 0));
    self.setRotation(glm::slerp(self.rotation(), facing, turnPerStep));
}
