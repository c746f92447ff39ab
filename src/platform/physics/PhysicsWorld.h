#pragma once
// The physics service: every engine has one. It owns the simulation and everything in it; colliders and
// bodies are thin handles onto it. It steps once per engine physics step (0.02 s of game time), after the
// components' physics-step calls, then moves the bodies' objects and delivers trigger and collision calls.
// Equal scenes given equal inputs step to equal positions.
#include "platform/core/EngineService.h"
#include "platform/physics/Physics.h"

#include <memory>

namespace platform {

class BulletWorld;
class Collider;
class RigidBody;

class PhysicsWorld final : public EngineService {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, or nullptr when no engine runs.
    static PhysicsWorld* current();

    void physicsStep(double seconds) override;

    // ---- Queries (see Physics.h) ----
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool includeTriggers);
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                         bool includeTriggers);
    std::optional<ShapeHit> capsuleCast(const UprightCapsule& capsule, glm::vec3 direction, float maxDistance,
                                        std::uint32_t layerMask, const SceneObject* ignore,
                                        bool includeTriggers);
    std::vector<ShapeOverlap> capsuleOverlaps(const UprightCapsule& capsule, std::uint32_t layerMask,
                                              const SceneObject* ignore, bool includeTriggers);
    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    // ---- Called by colliders and bodies ----
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyChanged(RigidBody& body);
    void bodyVelocityChanged(RigidBody& body);

  private:
    std::unique_ptr<BulletWorld> backend_;
};

} // namespace platform
