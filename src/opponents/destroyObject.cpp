#include "opponents/destroyObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/RigidBody.h"

DECLARE_COMPONENT(destroyObject, platform::Component) {}

void destroyObject::onStart() {
    // A force over one physics step, not an impulse: a heavy piece barely lifts, a light one flies.
    if (auto* body = object().getComponent<platform::RigidBody>()) body->addForce({0.0f, upwardForce, 0.0f});
    platform::Engine::current().destroy(object(), lifetime);
}
