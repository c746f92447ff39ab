/*
 * Fills in the other party's details, moving the strings in; ownCollider and the contact vectors
 * keep their defaults.
 */
#include "platform/physics/Contact.h"

namespace platform {

Contact::Contact(Collider* otherCollider, SceneObject* otherObject, RigidBody* otherBody, std::string name,
                 std::string tag, int layer)
    : collider(otherCollider), object(otherObject), body(otherBody), name_(std::move(name)),
      tag_(std::move(tag)), layer_(layer) {}

} // namespace platform
