#pragma once
// A cylinder with rounded ends along one of the object's axes. The height is end to end, caps included; a
// height below twice the radius makes a ball. The radius scales with the larger of the two other axes'
// world scale, the height with the axis's own.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  public:
    Shape shape() const override { return Shape::Capsule; }
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // 0 along X, 1 along Y, 2 along Z.
    int axis() const { return axis_; }
    void setAxis(int axis);
    std::string checkFields() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

} // namespace platform
