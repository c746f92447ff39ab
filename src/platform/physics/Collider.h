#pragma once
// The shape an object has for physics: the base of the sphere, box, capsule and mesh colliders.
//
// A collider takes part in the physics world while it is enabled and its object is shown; hiding the object,
// disabling the collider or destroying either takes it out at once (queries stop seeing it), and putting it
// back returns it. Its partners hear of a removal at the next physics step, as an exit like any other:
// trigger partners get a trigger exit, collision partners a collision exit. The removed side's own
// components hear it too when they can still be called (a disabled collider on a shown object), but a
// hidden or destroyed object's components get nothing. A destroyed collider reaches its partners as an
// exit whose Contact has an empty collider and object, keeping its name, tag and layer.
//
// A collider belongs to the nearest RigidBody on its object or above it, and moves with that body; without
// one it is static. Sizes follow the object's world scale. A trigger takes no part in collisions: it reports
// entry, stay (every physics step while overlapping, the entry step included) and exit against any other
// collider, provided at least one of the two belongs to a body (moving, kinematic or dynamic). Solid
// colliders report collision entry and exit when at least one of the two belongs to a dynamic body. Two
// colliders of the same body never report each other.
//
// Calls go to the live components of the collider's object and, when the collider sits on a child of its
// body's object, also to those of the body's object.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace platform {

class RigidBody;
class BulletWorld;

class Collider : public Component {
  public:
    enum class Shape { Sphere, Box, Capsule, Mesh };
    virtual Shape shape() const = 0;

    // An offset in the object's own space (scaled with it).
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // The layers (one bit each) of the colliders this one meets; read as it enters the world. A detection
    // trigger that looks for one kind of thing among a crowd costs nothing for the rest.
    std::uint32_t meetsLayers = 0xFFFFFFFFu;

    // The body this collider moves with, or nullptr when it is static (or not in the world).
    RigidBody* attachedBody() const;
    // In the physics world now: enabled, shown and not destroyed.
    bool inWorld() const { return registered_; }

    void onEnabled() final;
    void onDisabled() final;
    ~Collider() override;

  protected:
    // A size changed: the world rebuilds the shape before its next step or query.
    void shapeChanged();
    // False (with a warning) for a negative or non-finite size set at run time; content values pass here
    // and are checked by checkFields.
    bool acceptSize(const char* field, float value) const;

  private:
    friend class BulletWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool registered_ = false;
    std::uint64_t serial_ = 0; // this collider's place in the world's tables, given once
};

} // namespace platform
