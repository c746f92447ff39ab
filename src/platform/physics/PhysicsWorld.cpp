/*
 * Publishes one physics world as the current one and passes its work to a BulletWorld it owns.
 * Queries, gravity, steps and the notices from colliders and bodies all go straight through to
 * that backend, with no checks or state added here. Colliders, bodies and the free query functions
 * find the world through current(), which reads a file-wide pointer set by the constructor.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace platform {

namespace {
// Does not own the world; it is nullptr before a world is built and after the current one is
// destroyed.
PhysicsWorld* currentWorld = nullptr;

// Early: physics steps before navigation and animation look at where things are.
[[maybe_unused]] const bool registered =
    registerService(10, [](Engine& engine) { return std::make_unique<PhysicsWorld>(engine); });
} // namespace

// The backend is built in the initialiser list, so it already exists when the world becomes
// visible through current(). A newer world takes the place of an older one.
PhysicsWorld::PhysicsWorld(Engine&) : backend_(std::make_unique<BulletWorld>()) {
    currentWorld = this;
}

// Clears the pointer only if it is still this world's: if world B was built after A, destroying A
// leaves B current. The backend is destroyed after this body runs, when current() no longer
// returns this world. Defined here because destroying the unique_ptr needs the full BulletWorld
// type.
PhysicsWorld::~PhysicsWorld() {
    if (currentWorld == this) currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    return currentWorld;
}

void PhysicsWorld::physicsStep(double seconds) {
    backend_->step(seconds);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers) {
    return backend_->raycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) {
    return backend_->overlapSphere(centre, radius, layerMask, includeTriggers);
}

std::optional<ShapeHit> PhysicsWorld::capsuleCast(const UprightCapsule& capsule, glm::vec3 direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  const SceneObject* ignore, bool includeTriggers) {
    return backend_->capsuleCast(capsule, direction, maxDistance, layerMask, ignore, includeTriggers);
}

std::vector<ShapeOverlap> PhysicsWorld::capsuleOverlaps(const UprightCapsule& capsule,
                                                        std::uint32_t layerMask, const SceneObject* ignore,
                                                        bool includeTriggers) {
    return backend_->capsuleOverlaps(capsule, layerMask, ignore, includeTriggers);
}

glm::vec3 PhysicsWorld::gravity() const {
    return backend_->gravity();
}
void PhysicsWorld::setGravity(glm::vec3 gravity) {
    backend_->setGravity(gravity);
}

void PhysicsWorld::addCollider(Collider& collider) {
    backend_->addCollider(collider);
}
void PhysicsWorld::removeCollider(Collider& collider) {
    backend_->removeCollider(collider);
}
void PhysicsWorld::colliderChanged(Collider& collider) {
    backend_->colliderChanged(collider);
}
void PhysicsWorld::addBody(RigidBody& body) {
    backend_->addBody(body);
}
void PhysicsWorld::removeBody(RigidBody& body) {
    backend_->removeBody(body);
}
void PhysicsWorld::bodyChanged(RigidBody& body) {
    backend_->bodyChanged(body);
}
// Kept apart from bodyChanged: the velocity setters report here, while mass, drag, gravity,
// kinematic and rotation changes go there.
void PhysicsWorld::bodyVelocityChanged(RigidBody& body) {
    backend_->bodyVelocityChanged(body);
}

} // namespace platform
