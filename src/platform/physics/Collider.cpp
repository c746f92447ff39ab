/*
 * Keeps a collider component in step with the current physics world. Enabling adds it, disabling
 * or destroying removes it, and a changed centre or trigger flag is stored first and then
 * announced through shapeChanged. The registered_ flag gates every notice but the first add; it is
 * only read here, and BulletWorld has friend access to it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace platform {

DECLARE_COMPONENT(Collider, Component) {
    type.property("center", &Collider::center, &Collider::setCenter)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .field("meetsLayers", &Collider::meetsLayers);
}

Collider::~Collider() {
    // Normally gone already (destruction disables first); this covers a component torn down another way.
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::current()) world->removeCollider(*this);
}

void Collider::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addCollider(*this);
}

void Collider::onDisabled() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->removeCollider(*this);
}

void Collider::setCenter(glm::vec3 center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

// Outside the world there is nothing to notify: the setters have already stored the new value in
// the fields.
void Collider::shapeChanged() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::current()) world->colliderChanged(*this);
}

// On a created component 0 passes, while -1, NaN and infinity are refused; the caller must then
// leave its field alone.
bool Collider::acceptSize(const char* field, float value) const {
    // Values from content are checked as a whole by checkFields, which fails the load with a clear message.
    if (!created() || (std::isfinite(value) && value >= 0)) return true;
    log::warning(object().path(), ":", type().name, ".", field, " cannot be ", value, "; kept as it was");
    return false;
}

// Walks from the collider's own object up through its parents. A body that is not in the world is
// skipped, so a disabled one nearby lets an enabled one higher up be found.
RigidBody* Collider::attachedBody() const {
    if (!registered_) return nullptr;
    for (const SceneObject* at = &object(); at; at = at->parent())
        for (RigidBody* body : at->getComponents<RigidBody>())
            if (body->inWorld()) return body;
    return nullptr;
}

} // namespace platform
