#pragma once
// Fixed level geometry: a list of boxes and a list of triangles, in the object's own space (offset by the
// centre and scaled with the object). Triangles are surfaces, not volumes: a small thing wholly inside a
// closed mesh touches nothing.
//
// Meant for static scenery. Under a kinematic body it moves with the body; under a dynamic body it follows
// the body but gives it no shape (a warning says so): give moving things sphere, box or capsule colliders.
#include "platform/physics/Collider.h"

#include <vector>

namespace platform {

// One box of a mesh collider, placed in the collider's space.
struct MeshBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};     // full edge lengths
    glm::vec3 rotation{0.0f}; // Euler degrees, as an object's rotation in content
};

class MeshCollider : public Collider {
  public:
    Shape shape() const override { return Shape::Mesh; }

    const std::vector<MeshBox>& boxes() const { return boxes_; }
    void setBoxes(std::vector<MeshBox> boxes);
    // Every three points make one triangle.
    const std::vector<glm::vec3>& triangles() const { return triangles_; }
    void setTriangles(std::vector<glm::vec3> points);

    std::string checkFields() const override;

  private:
    std::vector<MeshBox> boxes_;
    std::vector<glm::vec3> triangles_;
};

} // namespace platform
