/*
 * Merges two physics queries into one list: a ray from the shooter's body out to the muzzle, then
 * a small sphere around the muzzle itself. Colliders under the shooter's or the launcher's root
 * are dropped from both. The ray's hits go in first, so callers can walk the list in order and
 * stop at the first one that counts.
 */
#include "platform/weapons/PointBlank.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/weapons/DamageBase.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform::PointBlank {

std::vector<PointBlankHit> hits(const SceneObject& shooter, const SceneObject& launcher, glm::vec3 muzzle,
                                bool includeTriggers) {
    const SceneObject& shooterRoot = rootOf(shooter);
    const SceneObject& launcherRoot = rootOf(launcher);
    const auto own = [&](const SceneObject& o) {
        const SceneObject& root = rootOf(o);
        return &root == &shooterRoot || &root == &launcherRoot;
    };
    std::vector<PointBlankHit> out;
    glm::vec3 body = shooter.position();
    // Raising the body point to the muzzle's height keeps the segment level: a body at (0, 0, 0)
    // and a muzzle at (0.3, 1.4, 0.8) give an outward of (0.3, 0, 0.8), about 0.85 long.
    body.y = muzzle.y;
    const glm::vec3 outward = muzzle - body;
    const float length = glm::length(outward);
    if (length > 1e-4f && length <= bodyReach) {
        const glm::vec3 direction = outward / length;
        for (const RaycastHit& hit :
             Physics::raycastAll(body, direction, length, Physics::allLayers, includeTriggers))
            if (!own(*hit.object)) out.push_back({hit.object, hit.collider, hit.point, hit.normal});
    }
    const glm::vec3 back = length > 1e-4f ? -outward / length : glm::vec3(0.0f);
    for (Collider* collider : Physics::overlapSphere(muzzle, muzzleRadius, Physics::allLayers, includeTriggers)) {
        SceneObject& o = collider->object();
        if (own(o)) continue;
        // Compares colliders, not objects, so an object with several colliders can still be listed
        // more than once.
        if (std::any_of(out.begin(), out.end(), [&](const PointBlankHit& h) { return h.collider == collider; }))
            continue;
        // An overlap carries no contact point or surface normal, so the muzzle and the way back to
        // the body are used.
        out.push_back({&o, collider, muzzle, back});
    }
    return out;
}

} // namespace platform::PointBlank
