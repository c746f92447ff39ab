#pragma once
// A car of the road traffic. It keeps to the centre of its lane up to the lane's end and there turns into
// a lane that leaves the junction (straight on, left or right, by the seeded random), slowing for turns.
// It looks ahead along its way: it slows and stops behind another car, a moving body or the avatar (a
// collider tagged "Player" or "HitBox", or below one), and before a zebra someone stands on, and drives on
// when the way is clear. Where its way crosses another car's (in a junction) the one that gets there later
// waits for the other to pass; a car kept waiting for a few seconds (cars that block each other round a
// junction) takes its turn regardless, past cars across its way, still stopping for one on its own way. It
// moves
// its object (a kinematic body follows).
//
// `body` is its visible model: once that is hidden (its health hides it at death) the car is a wreck and
// stops where it is, until it is shown again.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <string>

namespace platform {

class TrafficNetwork;

class TrafficCar : public Component {
  public:
    Ref<TrafficNetwork> network; // empty: the scene's first
    std::string lane;            // the lane it drives now (set in content: the lane it starts on)
    ObjectRef body;
    float maxSpeed = 11.0f;    // m/s
    float turnSpeed = 5.0f;    // m/s through a turn
    float acceleration = 3.5f; // m/s^2
    float braking = 9.0f;      // m/s^2
    float lookAhead = 14.0f;   // metres it looks ahead for something in its way
    float stopGap = 2.5f;      // metres it keeps from what is in its way
    float halfLength = 2.3f;   // from its origin to its front bumper
    float halfWidth = 0.9f;
    float eyeHeight = 0.7f; // height of its look ahead

    float speed() const { return speed_; }
    bool wrecked() const { return wrecked_; }
    // Game-time seconds since it became a wreck (0 while it drives).
    double wreckedFor() const;
    // What it is waiting for: "" while the way is clear, else "car", "avatar", "obstacle", "crossing" (a
    // zebra) or "junction" (a car crossing its way).
    const std::string& blockedBy() const { return blockedBy_; }
    int laneIndex() const { return laneIndex_; }
    // Tired of waiting, it is taking its turn regardless (see above).
    bool takingTurn() const;
    float distanceAlong() const;

    // Puts it on lane `index` at `distance` from its start, facing the way, at rest.
    void placeOnLane(int index, float distance);

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    std::string checkFields() const override;

  private:
    TrafficNetwork* net();
    void joinLane(int index);
    float clearDistance(TrafficNetwork& n, glm::vec3 heading);
    void pickNextExit(TrafficNetwork& n);
    bool laneBusyAt(TrafficNetwork& n, int laneIndex, float distance) const;
    float crossingCarDistance(glm::vec3 heading) const;

    int laneIndex_ = -1;
    int nextExit_ = -1; // into the lane's exits, chosen on joining it
    float speed_ = 0;
    bool wrecked_ = false;
    double wreckedAt_ = 0;
    std::string blockedBy_;
    bool warnedNoLane_ = false;
    double junctionWait_ = 0;         // seconds it has waited for crossing cars
    double ignoreCrossingUntil_ = -1; // game time until which it takes its turn regardless
};

} // namespace platform
