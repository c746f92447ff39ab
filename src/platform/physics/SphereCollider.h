#pragma once
// A ball around the centre; the radius scales with the largest axis of the object's world scale.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  public:
    Shape shape() const override { return Shape::Sphere; }
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::string checkFields() const override;

  private:
    float radius_ = 0.5f;
};

} // namespace platform
