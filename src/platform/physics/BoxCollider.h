#pragma once
// A box around the centre, aligned with the object; its size scales with the object's world scale.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    Shape shape() const override { return Shape::Box; }
    // Full edge lengths, not half.
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);
    std::string checkFields() const override;

  private:
    glm::vec3 size_{1.0f};
};

} // namespace platform
