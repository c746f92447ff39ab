#pragma once
// Inside the physics service: the Bullet world, and what each of its collision objects stands for. Internal
// to the physics folder (it brings in Bullet); everything else goes through PhysicsWorld and Physics.
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/BulletShapes.h"
#include "platform/physics/bullet/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

class Collider;
class RigidBody;
struct ColliderEntry;
struct BodyEntry;

// One Bullet collision object: either a body (a rigid body whose shape is its solid sphere, box and capsule
// colliders) or a single collider with an object of its own (static ones, triggers, meshes).
struct Actor {
    std::uint64_t bodySerial = 0;     // the body it moves with (itself, for a body); 0 when static
    std::uint64_t colliderSerial = 0; // a single collider's; 0 for a body
    bool trigger = false;
    bool dynamic = false;             // a body moved by forces and contacts (not kinematic)
    std::uint32_t layerBit = ~0u;     // its object's layer, as a bit
    std::uint32_t meets = ~0u;        // the layers it meets (a collider's meetsLayers)
    std::vector<std::uint64_t> parts; // a body's collider for each child shape of its compound
    std::vector<btTransform> partOffsets;
    btTransform offset = btTransform::getIdentity(); // a single collider's shape within its object
    ShapeSet shapes;
    std::unique_ptr<btCollisionObject> object; // after `shapes`, so it goes first

    bool isBody() const { return colliderSerial == 0; }
    // The collider behind a contact or ray hit on the given child shape.
    std::uint64_t colliderAt(int index) const;
};

// The actor a Bullet collision object belongs to (its user pointer), or nullptr.
inline const Actor* actorOf(const btCollisionObject* object) {
    return object ? static_cast<const Actor*>(object->getUserPointer()) : nullptr;
}

// An object whose colliders or bodies are in the world. Its moves put it on the world's list of moved
// objects, once until the next placement sync, so objects that stand still cost nothing per step.
struct PlacementWatch final : PlacementListener {
    SceneObject* object = nullptr;
    std::vector<PlacementWatch*>* movedList = nullptr;
    std::vector<ColliderEntry*> colliders; // in the world, on this object
    std::vector<BodyEntry*> bodies;
    bool queued = false;

    void placementChanged(SceneObject&) override {
        if (queued) return;
        queued = true;
        movedList->push_back(this);
    }
};

struct ColliderEntry {
    Collider* collider = nullptr; // valid while registered: removal erases the entry
    std::uint64_t body = 0;       // the body it moves with, 0 when static
    bool inBody = false;          // a child shape of its body (else it has an actor of its own)
    std::unique_ptr<Actor> actor; // its own, when not in a body
    std::uint64_t placementSeen = 0;
    glm::vec3 scaleSeen{1.0f};
    bool dirty = true; // its owner and shape need working out again
    PlacementWatch* watch = nullptr;
};

struct BodyEntry {
    RigidBody* body = nullptr; // valid while registered
    std::unique_ptr<Actor> actor;
    std::set<std::uint64_t> members;            // every collider moving with it
    std::vector<ColliderEntry*> shapeColliders; // those that are shapes of it, as last built
    std::uint64_t placementSeen = 0;
    glm::vec3 velocityBeforeStep{0.0f};
    int depth = 0;
    PlacementWatch* watch = nullptr;
};

// Decides which pairs of collision objects are worth testing at all.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class BulletWorld {
  public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void step(double seconds);

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyChanged(RigidBody& body);
    void bodyVelocityChanged(RigidBody& body);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);

    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool includeTriggers);
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                         bool includeTriggers);
    std::optional<ShapeHit> capsuleCast(const UprightCapsule& capsule, glm::vec3 direction, float maxDistance,
                                        std::uint32_t layerMask, const SceneObject* ignore,
                                        bool includeTriggers);
    std::vector<ShapeOverlap> capsuleOverlaps(const UprightCapsule& capsule, std::uint32_t layerMask,
                                              const SceneObject* ignore, bool includeTriggers);
    // The object a collision object stands for: its body's, or its single collider's.
    const SceneObject* ownerObject(const Actor& actor) const;

    // For the contact tracker.
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    const ColliderEntry* colliderEntry(std::uint64_t serial) const;
    const BodyEntry* bodyEntry(std::uint64_t serial) const;
    RigidBody* bodyOf(const ColliderEntry& entry) const;

  private:
    void applyStructure();
    void syncPlacements();
    void syncBody(BodyEntry& entry);
    void syncCollider(ColliderEntry& entry);
    void rebuildWriteOrder();
    void applyForces();
    void writeBack();
    void detach(ColliderEntry& entry, std::uint64_t serial);
    void buildSingle(ColliderEntry& entry, std::uint64_t serial);
    void buildBody(BodyEntry& entry, std::uint64_t serial);
    void removeActor(std::unique_ptr<Actor>& actor);
    void wakeBodiesIn(const btVector3& min, const btVector3& max);
    void wakeBodiesAround(btCollisionObject& object);
    void markDirty(std::uint64_t colliderSerial);
    void markSubtreeDirty(const SceneObject& object);
    std::uint64_t ownerOf(const Collider& collider) const;
    PlacementWatch& watch(SceneObject& object);
    void unwatchIfIdle(PlacementWatch& watch);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    // Bullet's parts, made in this order and taken down in the reverse.
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // By serial, so that everything is built, stepped and reported in the order it joined.
    std::map<std::uint64_t, ColliderEntry> colliders_;
    std::map<std::uint64_t, BodyEntry> bodies_; // map nodes stay put: entries are pointed at
    std::unordered_map<const SceneObject*, std::unique_ptr<PlacementWatch>> watches_;
    std::vector<PlacementWatch*> moved_;   // watched objects moved since the last sync, in the order moved
    std::vector<PlacementWatch*> syncing_; // the list being worked through (kept for its capacity)
    std::vector<std::uint64_t> dirtyColliders_;
    std::set<std::uint64_t> dirtyBodies_;
    std::vector<BodyEntry*> writeOrder_; // bodies, parents before children
    bool writeOrderDirty_ = false;
    ContactTracker contacts_;
};

} // namespace platform
