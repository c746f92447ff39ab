#pragma once
// What a component learns of the other party in a trigger or collision call. It is built for that one call
// and is valid only during it: keep handles (ObjectRef, Ref<T>), never its pointers.
#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace platform {

class Collider;
class RigidBody;
class SceneObject;

struct Contact {
    Contact() = default;
    Contact(Collider* otherCollider, SceneObject* otherObject, RigidBody* otherBody, std::string name,
            std::string tag, int layer);

    // The other party's collider and the object carrying it. Both are empty only in an exit whose other
    // collider has been destroyed; its name, tag and layer are still the ones it had.
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    // The body that moves the other collider; empty when it is static.
    RigidBody* body = nullptr;
    // The receiver's own collider that touched (an object may carry several).
    Collider* ownCollider = nullptr;

    // Collision calls only (zero for triggers, and for exits): where the two touch, in world space; the
    // normal there, pointing from the other party toward the receiver; and the receiver's velocity minus the
    // other's just before they met.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};

    // The other object's.
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }

  private:
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
};

} // namespace platform
