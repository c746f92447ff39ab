#pragma once
// Walks its scene object over the navigation mesh towards a destination, on game time, steering around
// the other agents; the object turns to face the way it moves. A hidden object or a disabled agent leaves
// the crowd; shown or enabled again, it rejoins where its object stands (snapped onto the mesh) and heads
// for its destination again.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace platform {

class NavigationAgent : public Component {
  public:
    // The destination last asked for (the object's own position before any).
    glm::vec3 destination() const;
    // Plans a path to the mesh point nearest `target`. False, and the agent brakes, when no path can be
    // planned now (the agent or the target is off the mesh); an agent not yet in the crowd keeps the
    // destination and plans when it joins.
    bool setDestination(glm::vec3 target);
    // Drops the path; the agent brakes and stays where it stops.
    void resetPath();
    // Moves the agent to the mesh point nearest `position` at once, keeping its destination. False, and
    // nothing moves, when there is no mesh in reach.
    bool warp(glm::vec3 position);

    // A stopped agent brakes (at its acceleration) and keeps its path, so the remaining distance still
    // follows the destination; it walks on when no longer stopped.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped) { stopped_ = stopped; }
    float speed() const { return speed_; }
    void setSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float acceleration);
    float angularSpeed() const { return angularSpeed_; } // degrees per second
    void setAngularSpeed(float degreesPerSecond);
    // It brakes once the path ahead is this short.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);

    // Along the path to the destination; 0 without one. Off the mesh, the straight-line distance.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    // Following a path to its destination: also while stopped, or standing at the stopping distance.
    bool hasPath() const;
    glm::vec3 velocity() const;

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;

  private:
    friend class NavigationCrowd;

    float checked(float value, const char* field, bool mustBePositive) const;

    glm::vec3 destination_{0.0f};
    bool destinationSet_ = false;
    bool following_ = false; // heading for destination_ (or about to, once in the crowd)
    bool stopped_ = false;
    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angularSpeed_ = 120;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2;

    // Kept by the crowd.
    int crowdIndex_ = -1;
    std::uint64_t placementSeen_ = 0; // the object's placement version after the crowd last moved it
    bool arrived_ = false;            // braking to a stop at the stopping distance
};

} // namespace platform
