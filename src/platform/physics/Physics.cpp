/*
 * Free functions through which game code queries the physics world without holding a reference to
 * it. Each looks up the current world, forwards its arguments unchanged and hands back the world's
 * answer. With no world, a query gives an empty result and a warning is logged, so callers need no
 * check of their own.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::Physics {

namespace {
// Looked up anew on each call, never cached, because the world can go away with its engine. The
// result may be nullptr, and each caller here handles that.
PhysicsWorld* world() {
    PhysicsWorld* found = PhysicsWorld::current();
    if (!found) log::warning("a physics query with no engine running finds nothing");
    return found;
}
} // namespace

std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, includeTriggers)
             : std::vector<RaycastHit>{};
}

// Takes the front of raycastAll's list, so it relies on that list being sorted nearest first. The
// whole list is gathered even though one hit is kept.
std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits = raycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                     bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->overlapSphere(centre, radius, layerMask, includeTriggers) : std::vector<Collider*>{};
}

std::optional<ShapeHit> capsuleCast(const UprightCapsule& capsule, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask, const SceneObject* ignore,
                                    bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->capsuleCast(capsule, direction, maxDistance, layerMask, ignore, includeTriggers)
             : std::nullopt;
}

std::vector<ShapeOverlap> capsuleOverlaps(const UprightCapsule& capsule, std::uint32_t layerMask,
                                          const SceneObject* ignore, bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->capsuleOverlaps(capsule, layerMask, ignore, includeTriggers) : std::vector<ShapeOverlap>{};
}

// Without a world this answers the default downward pull rather than zero, after logging the same
// warning as a query.
glm::vec3 gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

// With no world the new value is dropped, not remembered for a world created later.
void setGravity(glm::vec3 gravity) {
    if (PhysicsWorld* w = world()) w->setGravity(gravity);
}

} // namespace platform::Physics
