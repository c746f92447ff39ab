// The physics world's shape queries: a capsule moved through the world, and what a capsule sinks into.
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BulletWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {
// Sinking in less than this is resting on a surface: Bullet's shape margins leave about that much.
constexpr btScalar touching = 1e-3f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The root counts as within itself. A null root holds nothing, so a query without an object to
// ignore leaves out nothing.
bool within(const SceneObject* object, const SceneObject* root) {
    if (!root) return false;
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// A height of 0 passes, because makeCapsule() turns anything shorter than the two caps into a
// ball.
bool validCapsule(const UprightCapsule& c) {
    return finite(c.centre) && std::isfinite(c.radius) && std::isfinite(c.height) && c.radius > 0 &&
           c.height >= 0;
}

// Bullet measures only the straight part between the two caps.
btCapsuleShape makeCapsule(const UprightCapsule& c) {
    // Radius 0.5 and height 2 leave a straight part of 1. Height 0.6 would give -0.4, so it is
    // held at 0 and the shape becomes a ball 1 high.
    return btCapsuleShape(c.radius, std::max(c.height - 2.0f * c.radius, 0.0f));
}

// Which collision objects a shape query looks at: not triggers unless asked, not the caller's own.
struct QueryFilter {
    const BulletWorld& world;
    std::uint32_t mask;
    const SceneObject* ignore;
    bool triggers;

    // The coarse test, made once per collision object before any shape is measured. The layer mask
    // is left to collider(), because one body can carry colliders on several layers.
    bool wants(const btCollisionObject* object) const {
        const Actor* actor = actorOf(object);
        return actor && (triggers || !actor->trigger) && !within(world.ownerObject(*actor), ignore);
    }
    // The collider hit on the given child shape, if it passes the layer mask.
    const ColliderEntry* collider(const btCollisionObject* object, int index,
                                  std::uint64_t* serial = nullptr) const {
        // Repeats the trigger and ignore tests for the single collider: when the ignored object is
        // a child of a body, wants() lets the body through and only the child's own pieces must
        // drop out here.
        const Actor* actor = actorOf(object);
        if (!actor) return nullptr;
        const std::uint64_t found = actor->colliderAt(index);
        // Written before the tests below, so the serial means something to the caller only when an
        // entry comes back.
        if (serial) *serial = found;
        const ColliderEntry* entry = world.colliderEntry(found);
        if (!entry || (Physics::layerBit(entry->collider->object().layer()) & mask) == 0) return nullptr;
        if (!triggers && entry->collider->isTrigger()) return nullptr;
        if (within(&entry->collider->object(), ignore)) return nullptr;
        return entry;
    }
};

// Keeps the nearest surface that faces the movement. Both references and pointers in it are
// borrowed, so it must not outlive the query that made it.
struct FirstHit : btCollisionWorld::ConvexResultCallback {
    FirstHit(const QueryFilter& filter, btVector3 direction) : filter(filter), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in the triangle index. Without shape
        // info, -1 makes colliderAt() fall back to a body's first part.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* entry = filter.collider(result.m_hitCollisionObject, index);
        // Returning the unchanged fraction lets the sweep go on as if this surface had not been
        // met.
        if (!entry) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        if (normal.fuzzyZero()) return m_closestHitFraction;
        // With both vectors at unit length the dot product is a cosine. Moving straight down, a
        // floor with normal (0, 1, 0) gives -1 and stops the shape, while a wall with normal (1,
        // 0, 0) gives 0 and is passed over.
        normal.normalize();
        // A surface the shape leaves or slides along does not stop it.
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        // Bullet reports nothing beyond this fraction, so lowering it on each accepted hit leaves
        // the nearest one stored at the end.
        m_closestHitFraction = result.m_hitFraction;
        hit = entry;
        hitNormal = normal;
        // Despite the field's name, Bullet gives this point in world space for a convex sweep, so
        // it needs no transform.
        hitPoint = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

    const QueryFilter& filter;
    btVector3 direction;
    const ColliderEntry* hit = nullptr;
    btVector3 hitNormal{0, 0, 0};
    btVector3 hitPoint{0, 0, 0};
};

// Gathers one result per collider, however many contact points Bullet reports for it.
struct Sinking : btCollisionWorld::ContactResultCallback {
    Sinking(const QueryFilter& filter, const btCollisionObject& probe) : filter(filter), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet's distance is negative while shapes overlap: -0.02 means sunk in by 0.02.
        const btScalar depth = -point.getDistance();
        if (depth <= touching) return 0;
        // The probe can arrive on either side, and this decides both which object is looked up and
        // which way the normal has to face.
        const bool probeFirst = a->getCollisionObject() == &probe;
        std::uint64_t serial = 0;
        const ColliderEntry* entry = probeFirst ? filter.collider(b->getCollisionObject(), indexB, &serial)
                                                : filter.collider(a->getCollisionObject(), indexA, &serial);
        if (!entry) return 0;
        // Bullet's normal points from the second object towards the first.
        const btVector3 out = probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        auto [it, added] = deepest.try_emplace(serial, Found{entry, out, depth});
        // Contacts of 0.02 and then 0.05 with the same collider leave 0.05, with the normal of
        // that deeper point. An equal depth keeps the first.
        if (!added && depth > it->second.depth) it->second = Found{entry, out, depth};
        return 0;
    }

    struct Found {
        const ColliderEntry* entry;
        btVector3 normal;
        btScalar depth;
    };
    const QueryFilter& filter;
    const btCollisionObject& probe;
    // Ordered by serial, which gives the results a repeatable order before they are sorted by
    // depth.
    std::map<std::uint64_t, Found> deepest;
};
} // namespace

// A body answers with its own object even where its shapes come from colliders on child objects.
// The result is null when the entry is no longer registered.
const SceneObject* BulletWorld::ownerObject(const Actor& actor) const {
    if (actor.isBody()) {
        const BodyEntry* body = bodyEntry(actor.bodySerial);
        return body ? &body->body->object() : nullptr;
    }
    const ColliderEntry* entry = colliderEntry(actor.colliderSerial);
    return entry ? &entry->collider->object() : nullptr;
}

std::optional<ShapeHit> BulletWorld::capsuleCast(const UprightCapsule& capsule, glm::vec3 direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 const SceneObject* ignore, bool includeTriggers) {
    if (!validCapsule(capsule) || !finite(direction) || !std::isfinite(maxDistance)) {
        log::warning("a capsule cast needs a finite capsule with a radius above 0, a finite direction and "
                     "distance; it meets nothing");
        return std::nullopt;
    }
    // A zero direction or distance is a valid request to go nowhere, so it gets no warning. It
    // must return before normalize(), which would divide by zero.
    if (glm::length(direction) < 1e-6f || !(maxDistance > 0)) return std::nullopt;
    // Builds pending colliders and bodies so that the sweep can meet them. It has to come first,
    // since it can replace the collision objects the sweep looks at.
    applyStructure();
    const glm::vec3 along = glm::normalize(direction);
    const btCapsuleShape shape = makeCapsule(capsule);
    const btTransform from(btQuaternion::getIdentity(), toBullet(capsule.centre));
    // Both ends have the same rotation, so the capsule only slides and stays upright.
    const btTransform to(btQuaternion::getIdentity(), toBullet(capsule.centre + along * maxDistance));
    const QueryFilter filter{*this, layerMask, ignore, includeTriggers};
    FirstHit callback(filter, toBullet(along));
    world_->convexSweepTest(&shape, from, to, callback);
    if (!callback.hit) return std::nullopt;

    ShapeHit out;
    out.collider = callback.hit->collider;
    out.object = &out.collider->object();
    out.body = bodyOf(*callback.hit);
    out.point = toGlm(callback.hitPoint);
    out.normal = toGlm(callback.hitNormal);
    // The fraction is of the whole path: 0.25 of a maxDistance of 8 is a hit after 2 units.
    out.distance = callback.m_closestHitFraction * maxDistance;
    return out;
}

std::vector<ShapeOverlap> BulletWorld::capsuleOverlaps(const UprightCapsule& capsule, std::uint32_t layerMask,
                                                       const SceneObject* ignore, bool includeTriggers) {
    if (!validCapsule(capsule)) {
        log::warning("a capsule overlap needs a finite capsule with a radius above 0; it finds nothing");
        return {};
    }
    applyStructure();
    btCapsuleShape shape = makeCapsule(capsule);
    // The probe is never added to the world. It borrows the local shape, so both need to live
    // until contactTest() returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(capsule.centre)));
    const QueryFilter filter{*this, layerMask, ignore, includeTriggers};
    Sinking callback(filter, probe);
    world_->contactTest(&probe, callback);

    std::vector<ShapeOverlap> out;
    out.reserve(callback.deepest.size());
    for (const auto& [serial, found] : callback.deepest) {
        ShapeOverlap overlap;
        overlap.collider = found.entry->collider;
        overlap.object = &overlap.collider->object();
        overlap.body = bodyOf(*found.entry);
        // A normal too short to normalise would give unusable numbers, so straight up stands in
        // for it.
        overlap.normal = found.normal.fuzzyZero() ? glm::vec3(0, 1, 0) : toGlm(found.normal.normalized());
        overlap.depth = found.depth;
        out.push_back(overlap);
    }
    // Deepest first. The stable sort keeps equal depths in serial order, so the same overlaps come
    // back in the same order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ShapeOverlap& a, const ShapeOverlap& b) { return a.depth > b.depth; });
    return out;
}

} // namespace platform
