// The physics world's queries: rays and sphere overlaps.
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {
// Rays longer than this are cut here; float precision along them would be poor anyway.
constexpr float longestRay = 100000.0f;

// A mask of 0 matches no collider. The layer is read from the collider's object at query time, not
// from the Actor's stored layerBit.
bool onLayers(const Collider& collider, std::uint32_t mask) {
    return (Physics::layerBit(collider.object().layer()) & mask) != 0;
}

// One NaN or infinite component is enough to fail the whole vector.
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Keeps the nearest hit on each collider; the fraction never shrinks, so every collider along the ray is
// seen.
struct AllHits : btCollisionWorld::RayResultCallback {
    // fraction runs from 0 at the ray's start to 1 at its lengthened end. normal is in world space
    // but may not be unit length; raycastAll normalizes it.
    struct Hit {
        btScalar fraction;
        btVector3 normal;
    };
    AllHits(const BulletWorld& world, std::uint32_t mask, bool triggers)
        : world(world), mask(mask), triggers(triggers) {}

    // Replaces Bullet's own group and mask test, so only the trigger flag decides here. Layers
    // wait for addSingleResult, because a body's child shapes can belong to different colliders.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Actor* actor = actorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return actor && (triggers || !actor->trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Actor* actor = actorOf(result.m_collisionObject);
        if (!actor) return m_closestHitFraction;
        // For a compound, Bullet passes the child's index in m_triangleIndex. A plain convex shape
        // comes with no shape info, hence -1.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const std::uint64_t serial = actor->colliderAt(index);
        const ColliderEntry* entry = world.colliderEntry(serial);
        if (!entry || !onLayers(*entry->collider, mask)) return m_closestHitFraction;
        // Only the rotation is applied to a local normal: it is a direction, so the object's
        // position must not shift it.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // One collider can be reported several times, as with a mesh crossed at several triangles.
        // Fractions 0.6, 0.4, 0.5 arriving in turn leave 0.4.
        auto [it, added] = hits.try_emplace(serial, Hit{result.m_hitFraction, normal});
        if (!added && result.m_hitFraction < it->second.fraction)
            it->second = Hit{result.m_hitFraction, normal};
        return m_closestHitFraction;
    }

    const BulletWorld& world;
    std::uint32_t mask;
    bool triggers;
    std::map<std::uint64_t, Hit> hits;
};

// Collects the serials of colliders that touch the probe. Contacts arrive point by point, so the
// set folds repeats into one entry and keeps them in serial order.
struct Touching : btCollisionWorld::ContactResultCallback {
    Touching(const BulletWorld& world, const btCollisionObject& probe, std::uint32_t mask, bool triggers)
        : world(world), probe(probe), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Actor* actor = actorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return actor && (triggers || !actor->trigger);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // The probe is a hair larger than asked, so a surface exactly at the radius lands at or below zero.
        if (point.getDistance() > 0) return 0;
        // The probe may arrive as either side of the pair, so its address tells which object, and
        // which index, belongs to the collider found.
        const bool probeFirst = a->getCollisionObject() == &probe;
        const Actor* actor = actorOf(probeFirst ? b->getCollisionObject() : a->getCollisionObject());
        if (!actor) return 0;
        const std::uint64_t serial = actor->colliderAt(probeFirst ? indexB : indexA);
        const ColliderEntry* entry = world.colliderEntry(serial);
        if (entry && onLayers(*entry->collider, mask) && (triggers || !entry->collider->isTrigger()))
            found.insert(serial);
        return 0;
    }

    const BulletWorld& world;
    const btCollisionObject& probe;
    std::uint32_t mask;
    bool triggers;
    std::set<std::uint64_t> found;
};
} // namespace

std::vector<RaycastHit> BulletWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool includeTriggers) {
    // The finite test has to come first: a NaN length compares false with 1e-6 and would pass the
    // last check.
    if (!finite(origin) || !finite(direction) || glm::length(direction) < 1e-6f) {
        log::warning("a ray needs a finite origin and a direction that is not zero; it meets nothing");
        return {};
    }
    // Written as a negation so that NaN is turned away along with zero and negatives. Infinity
    // passes and is cut to longestRay below.
    if (!(maxDistance > 0)) return {};
    applyStructure();
    // A hair longer than asked, so a surface exactly at the end of the ray counts (as in overlapSphere).
    const float length = std::min(maxDistance, longestRay) + ContactTracker::triggerTolerance;
    const btVector3 from = toBullet(origin);
    // Normalizing makes the ray's length independent of the size of direction, so a fraction
    // converts straight to world units.
    const btVector3 to = toBullet(origin + glm::normalize(direction) * length);
    AllHits callback(*this, layerMask, includeTriggers);
    world_->rayTest(from, to, callback);

    // The serial travels with each hit because the sort below needs it to settle ties.
    std::vector<std::pair<std::uint64_t, RaycastHit>> ordered;
    for (const auto& [serial, hit] : callback.hits) {
        // Safe to dereference: the callback records a serial only after finding its entry, and
        // nothing here changes the world in between.
        const ColliderEntry& entry = *colliderEntry(serial);
        RaycastHit out;
        out.collider = entry.collider;
        out.object = &entry.collider->object();
        out.body = bodyOf(entry);
        out.point = toGlm(from.lerp(to, hit.fraction));
        // A near-zero normal can't be normalized without dividing by about zero, so callers get a
        // zero vector and must allow for it.
        out.normal = hit.normal.fuzzyZero() ? glm::vec3(0.0f) : toGlm(hit.normal.normalized());
        // With a length of 10, a fraction of 0.25 gives 2.5. A hit within the added tolerance can
        // come out slightly beyond maxDistance.
        out.distance = hit.fraction * length;
        ordered.emplace_back(serial, out);
    }
    // Nearest first. std::sort doesn't keep the order of equals, so the lower serial wins a tie
    // and repeated queries agree.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(ordered.size());
    for (auto& [serial, hit] : ordered)
        hits.push_back(hit);
    return hits;
}

std::vector<Collider*> BulletWorld::overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                                  bool includeTriggers) {
    // A radius of 0 is allowed and acts as a point test, within the tolerance added below.
    if (!finite(centre) || !std::isfinite(radius) || radius < 0) {
        log::warning("a sphere query needs a finite centre and a radius of 0 or more; it finds nothing");
        return {};
    }
    applyStructure();
    btSphereShape shape(radius + ContactTracker::triggerTolerance);
    // The probe is never added to the world. It only points at the shape, which is declared first
    // and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
    Touching callback(*this, probe, layerMask, includeTriggers);
    world_->contactTest(&probe, callback);

    // Results come in serial order, not by distance from the centre.
    std::vector<Collider*> out;
    out.reserve(callback.found.size());
    for (const std::uint64_t serial : callback.found)
        out.push_back(colliderEntry(serial)->collider);
    return out;
}

} // namespace platform
