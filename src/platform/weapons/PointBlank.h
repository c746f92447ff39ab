#pragma once
// What a shot meets before it leaves the muzzle. A muzzle held against or inside a target starts its ray
// or flight beyond the target's surface, and a ray that starts inside a collider never meets it, so every
// weapon first looks along its start: from the shooter's body (at the muzzle's height) out to the muzzle,
// then around the muzzle itself.
#include <glm/vec3.hpp>

#include <vector>

namespace platform {

class Collider;
class SceneObject;

struct PointBlankHit {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // facing back toward the shooter
};

namespace PointBlank {

// Farther than this from the muzzle, a shooter's origin is not its body (a group or a spawner holding
// it), and the start segment is left out: only the muzzle's own surroundings count.
constexpr float bodyReach = 3.0f;
// Anything this close around the muzzle counts as pressed against it.
constexpr float muzzleRadius = 0.05f;

// Colliders met on the start segment, nearest the body first, then those around the muzzle not met
// already. Colliders of `shooter`'s root and of `launcher`'s root are left out.
std::vector<PointBlankHit> hits(const SceneObject& shooter, const SceneObject& launcher, glm::vec3 muzzle,
                                bool includeTriggers);

} // namespace PointBlank
} // namespace platform
