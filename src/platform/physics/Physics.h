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

// (0, -9.81, 0) unless changed; applies to every body that uses gravity.
glm::vec3 gravity();
void setGravity(glm::vec3 gravity);

} // namespace Physics
} // namespace platform
