#pragma once
// Bullet shapes made from colliders, and conversions between our types and Bullet's. Internal to the physics
// folder: it brings in Bullet.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace platform {

class Collider;
class SceneObject;

inline btVector3 toBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// An object's world position and rotation (its scale goes into the shapes instead).
btTransform placementOf(const SceneObject& object);
// The length of each of the object's world axes.
glm::vec3 worldScaleOf(const SceneObject& object);

// Owns the shapes (and triangle data) behind one collision object.
struct ShapeSet {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;

    template <class S, class... A> S* make(A&&... args) {
        auto shape = std::make_unique<S>(std::forward<A>(args)...);
        S* out = shape.get();
        shapes.push_back(std::move(shape));
        return out;
    }
};

// One piece of a collider: a shape and its place in the collider's object's space (without scale).
struct ShapePart {
    btCollisionShape* shape = nullptr;
    btTransform offset = btTransform::getIdentity();
};

// The pieces of a collider at the given world scale: one for a sphere, box or capsule, one per box and one
// for all the triangles of a mesh collider (none for an empty one).
std::vector<ShapePart> buildShapeParts(const Collider& collider, glm::vec3 scale, ShapeSet& set);

} // namespace platform
