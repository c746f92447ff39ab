/*
 * Stores the boxes and triangles of a mesh collider and checks them in two ways. Once the
 * component is created, a setter refuses a bad list with a warning and keeps the old one; before
 * that it stores anything, and checkFields reports the problem. Both paths share the same two
 * helpers, so their rules and wording agree.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

DECLARE_RECORD(MeshBox) {
    type.field("center", &MeshBox::center)
        .field("size", &MeshBox::size)
        .field("rotation", &MeshBox::rotation);
}

DECLARE_COMPONENT(MeshCollider, Collider) {
    type.property("boxes", &MeshCollider::boxes, &MeshCollider::setBoxes)
        .property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
}

namespace {
// Names the first box with a negative edge by its index; an empty result means no problem. Zero
// edges and an empty list pass.
std::string badBox(const std::vector<MeshBox>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const glm::vec3 s = boxes[i].size;
        if (s.x < 0 || s.y < 0 || s.z < 0)
            return "boxes[" + std::to_string(i) + "].size: no edge can be negative";
    }
    return {};
}

// Only the count matters: 6 points pass as two triangles, 7 leave a remainder of 1 and are
// refused, and an empty list passes.
std::string badTriangles(const std::vector<glm::vec3>& points) {
    if (points.size() % 3 == 0) return {};
    return "triangles: every three points make a triangle, and " + std::to_string(points.size()) +
           " is not a multiple of three";
}
} // namespace

void MeshCollider::setBoxes(std::vector<MeshBox> boxes) {
    if (created()) {
        if (const std::string problem = badBox(boxes); !problem.empty()) {
            log::warning(object().path(), ":MeshCollider.", problem, "; kept as it was");
            return;
        }
    }
    boxes_ = std::move(boxes);
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<glm::vec3> points) {
    if (created()) {
        if (const std::string problem = badTriangles(points); !problem.empty()) {
            log::warning(object().path(), ":MeshCollider.", problem, "; kept as it was");
            return;
        }
    }
    triangles_ = std::move(points);
    shapeChanged();
}

// Boxes are checked first, so a triangle problem shows up only once the boxes pass.
std::string MeshCollider::checkFields() const {
    if (std::string problem = badBox(boxes_); !problem.empty()) return problem;
    return badTriangles(triangles_);
}

} // namespace platform
