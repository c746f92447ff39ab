#pragma once
// Walks a robot or a deer over the level: an upright capsule that runs, sprints and jumps under gravity,
// climbs steps up to stepHeight and slopes up to slopeLimit, slides along walls, and turns (about the
// vertical only) to face where it goes. It is kinematic: it moves itself by casting its capsule through the
// world (so it never passes through a wall, whatever its speed) and writes its object's position; nothing
// pushes it. Dynamic bodies in its way stop it and get a light push (pushStrength), enough to shove a crate
// along, too little to move a car.
//
// Its capsule is the CapsuleCollider on the same object when there is one (its radius, height and centre,
// scaled with the object), else its own radius, height and center. To be seen by rays and by the triggers
// of others, give the object that CapsuleCollider, on the layer it should be found on, and a kinematic
// RigidBody (a dynamic one is made kinematic with a warning). Triggers never block it.
//
// Input: each frame it reads the named axes and buttons of content/input.json (by default "Horizontal",
// "Vertical", "Jump", "Sprint"), which keys, gamepads and the on-screen controls all feed, unless
// acceptsInput is off. Code steers it too: setMoveInput, requestJump and setSprint add to what the player
// does and hold until changed (a jump request waits for the next physics step). Movement is relative to
// the yaw of `camera` (empty: the main camera), or to the world's axes (+Z forward, +X right) when
// cameraRelative is off.
//
// It moves in the physics step. Hidden or disabled it does nothing; it comes back standing still.
//
// Scene files and game code set: runSpeed, sprintSpeed, jumpHeight (metres the feet rise), gravity (m/s²,
// downwards), acceleration (m/s² towards the wanted speed), stepHeight, slopeLimit (degrees), turnSpeed
// (degrees per second), radius, height, center, cameraRelative, camera, acceptsInput, collisionMask (the
// layers that block it), pushStrength, and the input names. Read: isGrounded, velocity (metres per second,
// as it actually moved in the last step; setting it starts a knock or a launch).
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/physics/Physics.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class ThirdPersonController : public Component {
  public:
    float runSpeed = 6.0f;
    float sprintSpeed = 10.0f;
    float jumpHeight = 1.2f;
    float gravity = 20.0f;
    float acceleration = 40.0f;
    float stepHeight = 0.35f;
    float slopeLimit = 45.0f;
    float turnSpeed = 720.0f;
    float radius = 0.4f;
    float height = 1.8f;
    glm::vec3 center{0.0f, 0.9f, 0.0f};
    bool cameraRelative = true;
    ObjectRef camera;
    bool acceptsInput = true;
    std::uint32_t collisionMask = 0xFFFFFFFFu;
    float pushStrength = 1.0f; // newton-seconds at most per step, whatever the body's mass
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string jumpButton = "Jump";
    std::string sprintButton = "Sprint";

    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity);

    // -1..1 on each axis: x to the right, y forward.
    void setMoveInput(glm::vec2 move) { codeMove_ = move; }
    glm::vec2 moveInput() const { return codeMove_; }
    void requestJump() { jumpRequested_ = true; }
    void setSprint(bool sprint) { codeSprint_ = sprint; }

    void onCreate() override;
    void onDisabled() override;
    void onFrame() override;
    void onPhysicsStep() override;
    std::string checkFields() const override;

  private:
    struct Slide {
        glm::vec3 centre{0.0f};
        bool landed = false;
        glm::vec3 ground{0.0f}; // the point it landed on
        bool hitCeiling = false;
    };
    UprightCapsule capsule() const;
    UprightCapsule at(glm::vec3 centre) const;
    glm::vec3 wishDirection() const;
    bool walkable(const ShapeHit& hit) const;
    std::optional<ShapeHit> cast(glm::vec3 centre, glm::vec3 direction, float distance) const;
    // What a hit surface is taken for: every one a wall; ground by its slope; ground it may land on.
    enum class Pass { WallsOnly, Slopes, Landing };
    Slide slide(glm::vec3 centre, glm::vec3 move, Pass pass, float dt);
    glm::vec3 walk(glm::vec3 centre, glm::vec3 move, float dt);
    glm::vec3 depenetrate(glm::vec3 centre) const;
    void push(const ShapeHit& hit, glm::vec3 along, float dt) const;
    void face(glm::vec3 direction, float dt);
    void reset();

    glm::vec2 codeMove_{0.0f};
    bool codeSprint_ = false;
    glm::vec2 playerMove_{0.0f};
    bool playerSprint_ = false;
    bool jumpRequested_ = false;
    bool grounded_ = false;
    glm::vec3 planar_{0.0f}; // the horizontal velocity it means to move at
    float vertical_ = 0;     // up is positive
    glm::vec3 velocity_{0.0f};
    UprightCapsule shape_; // as worked out at the start of the step, for its helpers
};

} // namespace platform
