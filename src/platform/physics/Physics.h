#pragma once
// Questions game code asks of the physics world: what a ray meets, what touches a sphere, and gravity.
// Queries see every collider in the world (hidden and disabled ones are out of it) where the last physics
// step left it; colliders added since then are seen where their objects are now.
//
// Layer masks have bit n for layer n; an object on a layer outside 0..31 matches no mask.
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace platform {

class Collider;
class RigidBody;
class SceneObject;

// Valid until the end of the frame; keep handles, not these pointers, beyond it.
struct RaycastHit {
    SceneObject* object = nullptr; // the collider's object
    Collider* collider = nullptr;
    RigidBody* body = nullptr; // the body moving the collider; nullptr when it is static
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // the surface's, facing the ray
    float distance = 0;     // from the ray's origin
};

// What a moving shape meets first.
struct ShapeHit {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    RigidBody* body = nullptr; // nullptr when it is static
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // the surface's, facing the shape
    float distance = 0;     // how far the shape travelled before it touched
};

// A collider a shape sinks into, and the way out: moving the shape `depth` along `normal` parts them.
struct ShapeOverlap {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    glm::vec3 normal{0.0f};
    float depth = 0;
};

// A capsule standing up along world Y: its centre, radius and height end to end (caps included; a height
// below twice the radius makes a ball).
struct UprightCapsule {
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

namespace Physics {

constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
constexpr float unlimited = std::numeric_limits<float>::infinity();

// Every collider the ray meets within maxDistance, nearest first, once each (where it first meets it). A
// ray that starts inside a collider does not meet that one. A zero direction meets nothing.
std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = unlimited,
                                   std::uint32_t layerMask = allLayers, bool includeTriggers = true);
// The nearest of those, if any.
std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = unlimited,
                                  std::uint32_t layerMask = allLayers, bool includeTriggers = true);
// Every collider touching or inside the sphere; one whose surface is exactly `radius` away counts. In the
// order the colliders joined the world.
std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask = allLayers,
                                     bool includeTriggers = true);

// Moves the capsule along the direction up to maxDistance and answers the first collider it would touch.
// Colliders on `ignore` or below it are passed through (a character leaves out its own), and so are
// surfaces the capsule moves away from or along, so a shape resting on a floor slides over it freely.
std::optional<ShapeHit> capsuleCast(const UprightCapsule& capsule, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask = allLayers, const SceneObject* ignore = nullptr,
                                    bool includeTriggers = false);
// Every collider the capsule sinks into, deepest first, with the way out of each (colliders on `ignore` or
// below it are left out). Touching, or sinking in less than a millimetre, does not count.
std::vector<ShapeOverlap> capsuleOverlaps(const UprightCapsule& capsule, std::uint32_t layerMask = allLayers,
                                          const SceneObject* ignore = nullptr, bool includeTriggers = false);

// (0, -9.81, 0) unless changed; applies to every body that uses gravity.
glm::vec3 gravity();
void setGravity(glm::vec3 gravity);

} // namespace Physics
} // namespace platform
