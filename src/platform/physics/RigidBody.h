#pragma once
// Makes an object move under physics. The body takes the colliders on its object and below it (down to any
// nearer body) as one shape, and after each physics step moves its object to where the world put it. An
// object moved by code (its placement changed) is teleported there before the next step, keeping its
// velocity. A kinematic body is moved only by code: it follows its object, pushes dynamic bodies out of
// its way and is never pushed back.
//
// The centre of mass is the object's origin. Velocities are world space; angular velocity is in radians
// per second.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace platform {

class BulletWorld;

class RigidBody : public Component {
  public:
    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Slows the body: each second its velocity is divided by (1 + drag).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Keeps the body upright: contacts and torques no longer turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(glm::vec3 velocity);

    // A force (newtons) through the centre of mass over the next physics step. Kinematic bodies take none.
    void addForce(glm::vec3 force);
    void addTorque(glm::vec3 torque);
    // A velocity change of impulse / mass, at once.
    void addImpulse(glm::vec3 impulse);
    // A push of `force` newtons over the next step, away from `position`, falling off linearly to nothing at
    // `radius` (beyond it, nothing; a radius of 0 or less reaches everywhere at full force). The direction is
    // taken from a point `upwardsModifier` below the explosion, so the push tilts upwards.
    void addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier);

    // Resting bodies stop being simulated until something touches or moves them.
    bool isSleeping() const { return sleeping_; }
    // In the physics world now: enabled, shown and not destroyed.
    bool inWorld() const { return registered_; }

    void onEnabled() final;
    void onDisabled() final;
    ~RigidBody() override;
    std::string checkFields() const override;

  private:
    friend class BulletWorld;
    void changed();
    bool movable() const { return !isKinematic_ && mass_ > 0; }

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    // Forces wait here until the next step takes them.
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingTorque_{0.0f};
    bool sleeping_ = false;
    bool registered_ = false;
    std::uint64_t serial_ = 0;
};

} // namespace platform
