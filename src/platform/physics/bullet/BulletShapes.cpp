/*
 * Turns a collider's settings into Bullet shapes with the world scale already multiplied in.
 * buildShapeParts() chooses by the collider's kind and pairs each shape with an offset from its
 * object's origin, which callers combine with placementOf(). The shapes belong to the ShapeSet
 * passed in, so the raw pointers in the returned parts are good only while that set lives.
 */
#include "platform/physics/bullet/BulletShapes.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

namespace {
// Bullet rounds box corners by their margin; keep it well inside small boxes.
constexpr float boxMargin = 0.04f;

btBoxShape* makeBox(ShapeSet& set, glm::vec3 size) {
    // Bullet takes half sizes. A negative size becomes 0 rather than an inside-out box.
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(0.0f));
    auto* box = set.make<btBoxShape>(toBullet(half));
    // A half size of 0.5 keeps the full 0.04, since a quarter of it is 0.125. A thin side with
    // half size 0.04 brings the margin down to 0.01.
    box->setMargin(std::min(boxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

glm::quat rotationFromDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Yaw, then pitch, then roll: the order content uses for objects.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

btTransform at(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return btTransform(toBullet(rotation), toBullet(position));
}

btCollisionShape* capsule(ShapeSet& set, const CapsuleCollider& c, glm::vec3 scale) {
    // The axis indexes the scale below, so it has to stay within 0 to 2.
    const int axis = std::clamp(c.axis(), 0, 2);
    // The larger of the two scales across the axis keeps the caps round. For axis 1, scale (2, 3,
    // 1), radius 0.5 and height 2, the radius becomes 1, the height 6 and the straight part 4.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(c.radius(), 0.0f) * across;
    const float height = std::max(c.height(), 0.0f) * scale[axis];
    // Bullet measures only the straight part between the two caps.
    const float straight = std::max(height - 2.0f * radius, 0.0f);
    if (axis == 0) return set.make<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return set.make<btCapsuleShapeZ>(radius, straight);
    return set.make<btCapsuleShape>(radius, straight);
}
} // namespace

btTransform placementOf(const SceneObject& object) {
    return at(object.position(), object.rotation());
}

glm::vec3 worldScaleOf(const SceneObject& object) {
    const glm::mat4 m = object.worldMatrix();
    // Lengths carry no sign, so a mirrored axis scaled by -2 counts as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

std::vector<ShapePart> buildShapeParts(const Collider& collider, glm::vec3 scale, ShapeSet& set) {
    const glm::vec3 centre = collider.center() * scale;
    switch (collider.shape()) {
    case Collider::Shape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        const float radius = std::max(sphere.radius(), 0.0f) * std::max({scale.x, scale.y, scale.z});
        return {{set.make<btSphereShape>(radius), at(centre)}};
    }
    case Collider::Shape::Box:
        return {{makeBox(set, static_cast<const BoxCollider&>(collider).size() * scale), at(centre)}};
    case Collider::Shape::Capsule:
        return {{capsule(set, static_cast<const CapsuleCollider&>(collider), scale), at(centre)}};
    case Collider::Shape::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(collider);
        std::vector<ShapePart> parts;
        for (const MeshBox& box : mesh.boxes()) {
            // A rotated box under a non-uniform scale would shear; it keeps its own axes, scaled along them.
            const glm::quat turn = rotationFromDegrees(box.rotation);
            const glm::vec3 size = box.size * glm::abs(glm::inverse(turn) * scale);
            parts.push_back({makeBox(set, size), at(centre + box.center * scale, turn)});
        }
        const auto& points = mesh.triangles();
        if (points.size() >= 3) {
            // Points are taken in threes and a leftover one or two are dropped: 7 points make 2
            // triangles.
            auto triangles = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < points.size(); i += 3)
                triangles->addTriangle(toBullet(centre + points[i] * scale),
                                       toBullet(centre + points[i + 1] * scale),
                                       toBullet(centre + points[i + 2] * scale));
            // The centre and scale are already in every point, so this part needs no offset.
            parts.push_back(
                {set.make<btBvhTriangleMeshShape>(triangles.get(), true), btTransform::getIdentity()});
            // The shape only points at the triangle data, so the set must keep it. Moving the
            // unique_ptr does not change the address the shape holds.
            set.meshes.push_back(std::move(triangles));
        }
        return parts;
    }
    }
    return {};
}

} // namespace platform
