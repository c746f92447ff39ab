#pragma once
// Drives a car: a RigidBody on the same object carried by wheel rays. Each physics step every wheel casts a
// ray down from its mount point; where it meets the ground a spring and damper hold the body up, and the
// tyre pushes along the ground: engine force on the driven wheels, brakes, and a sideways grip that makes
// the car turn with its steered wheels instead of sliding. Tyre forces are capped by the load on the wheel.
// A top speed, downforce and an anti-roll force between the wheels of each axle keep it on a city street.
// Left standing without gas or brake it holds on its brakes; rolling, it coasts to a stop.
//
// In a scene: the car's object carries a collider for its body, a RigidBody (its origin is the centre of
// mass, so keep it low between the wheels) and this controller; its camera rig is a VehicleCamera whose
// `target` is the car, beside a Camera:
//   {"name": "Car", "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 4.2]}},
//     {"type": "RigidBody", "fields": {"mass": 1200}},
//     {"type": "VehicleController", "fields": {"maxSpeed": 25, "wheels": ["/Car/WheelFL", ...]}}], ...}
//
// Wheels: `wheelOffsets` are the mount points in the car's own space; the first two steer, and the drive
// goes to the last two (or the first two with `frontWheelDrive`). Pairs 0-1 and 2-3 are the axles the
// anti-roll force couples. `wheels` names the visible wheel objects in the same order (empty entries are
// skipped): the controller places, spins and steers them.
//
// Input: the named axes `steerAxis` (right positive) and `throttleAxis` (forward positive, back brakes and
// then reverses), and the named buttons `gasButton` and `brakeButton` that keys and on-screen buttons hold;
// all read only while `acceptsInput`. Code drives through holdGas / releaseGas (held until released, as the
// nitro does) and setDriveInput, which adds to the player's input.
//
// Sound: a child object "All Audio Sources" holds the car's audio sources (made when absent). The engine
// sound, `engineSound` or else the first source of that group or else a new one playing `engineClip`, loops
// while the car is shown, its pitch rising from `idlePitch` at rest to `topPitch` at `maxSpeed`. The game
// turns it off with setSoundOn(false) when the player's sound setting says so.
//
// Read by scripts: `speed` (m/s along the car's forward, negative in reverse) and `gasHeld`.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

class AudioSource;
class RigidBody;

class VehicleController : public Component {
  public:
    static constexpr const char* audioGroupName = "All Audio Sources";

    // ---- Driving ----
    float maxSpeed = 25.0f;       // m/s forward
    float maxReverseSpeed = 8.0f; // m/s backward
    float engineForce = 6000.0f;  // newtons, shared by the driven wheels
    float brakeForce = 10000.0f;  // newtons, shared by all wheels
    float coastForce = 1200.0f;  // newtons that slow a car rolling without gas or brake (standing, it brakes)
    float maxSteerAngle = 30.0f; // degrees, at standstill
    float steerAtTopSpeed = 0.35f; // share of maxSteerAngle left at maxSpeed, so fast turns stay on the road
    bool frontWheelDrive = false;

    // ---- Wheels and suspension ----
    std::vector<glm::vec3> wheelOffsets{
        {-0.8f, -0.1f, 1.3f}, {0.8f, -0.1f, 1.3f}, {-0.8f, -0.1f, -1.3f}, {0.8f, -0.1f, -1.3f}};
    std::vector<ObjectRef> wheels;
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.5f;    // from the mount to the wheel's centre, unloaded
    float suspensionStiffness = 20000.0f; // newtons per metre of compression, per wheel
    float suspensionDamping = 3000.0f;    // newtons per m/s, per wheel
    float tyreGrip = 1.5f;                // the most a tyre pushes, as a share of the load on it
    float lateralGrip = 25.0f;            // share of a wheel's sideways slip taken away per second
    float rollInfluence = 0.1f;           // how much of the tyre forces' lean they pass to the body (0: none)
    float antiRoll = 8000.0f;             // newtons per metre of difference between an axle's compressions
    float downforce = 3.0f;               // newtons per (m/s) squared

    // ---- Input ----
    bool acceptsInput = true;
    std::string steerAxis = "Horizontal";
    std::string throttleAxis = "Vertical";
    std::string gasButton = "Gas";
    std::string brakeButton = "Brake";

    // ---- Sound ----
    Ref<AudioSource> engineSound;
    std::string engineClip = "car_engine_loop";
    float idlePitch = 0.8f;
    float topPitch = 2.0f;

    // m/s along the car's forward; negative while reversing.
    float speed() const { return speed_; }
    // The gas is held by code (holdGas) or by the gas button.
    bool gasHeld() const;
    float steerAngle() const { return steerAngle_; } // degrees, right positive
    int groundedWheels() const { return grounded_; }

    void holdGas();
    void releaseGas();
    // steer -1 (left) .. 1 (right), throttle -1 (brake, reverse) .. 1 (gas); held until set again.
    void setDriveInput(float steer, float throttle);
    bool soundOn() const { return soundOn_; }
    void setSoundOn(bool on);

    void onStart() override;
    void onEnabled() override;
    void onDisabled() override;
    void onPhysicsStep() override;
    void onFrame() override;
    std::string checkFields() const override;

  private:
    struct WheelState {
        bool grounded = false;
        float compression = 0; // metres
        float spin = 0;        // radians about the axle
        // This step's contact with the ground, and the load the tyre carries there (newtons).
        glm::vec3 point{0.0f}, normal{0.0f};
        float load = 0;
    };
    float topSpeedShare() const; // 0 at rest, 1 at maxSpeed and above
    bool isDriven(std::size_t wheel) const;
    int drivenWheels() const;
    void readInput(float& steer, float& throttle) const;
    void placeWheels();
    void prepareSound();
    void updateSound();
    float wheelForce(float throttle, float longVelocity, float downhill, float share, bool driven) const;

    std::vector<WheelState> state_;
    // Each visible wheel's turn relative to the car when first placed.
    std::vector<std::optional<glm::quat>> wheelRest_;
    float speed_ = 0;
    float steerAngle_ = 0;
    int grounded_ = 0;
    bool codeGas_ = false;
    float codeSteer_ = 0, codeThrottle_ = 0;
    bool soundOn_ = true;
    bool soundWanted_ = false; // start the engine sound on the next frame, once the group is live
    bool warnedNoBody_ = false;
    std::string lastProblem_; // the bad field last warned about
};

} // namespace platform
