/*
 * Exposes the capsule's measures through setters that ignore equal values, filter bad ones and
 * announce a changed shape. The field check covers values stored before the component is created.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

DECLARE_COMPONENT(CapsuleCollider, Collider) {
    type.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("axis", &CapsuleCollider::axis, &CapsuleCollider::setAxis);
}

void CapsuleCollider::setRadius(float radius) {
    // Equality is tested first, so setting the current value again neither runs the size check nor
    // announces a change.
    if (radius == radius_ || !acceptSize("radius", radius)) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_ || !acceptSize("height", height)) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(int axis) {
    if (axis == axis_) return;
    // Content gets a load error for this (checkFields); a later change is only refused.
    if ((axis < 0 || axis > 2) && created()) {
        log::warning(object().path(), ":CapsuleCollider.axis cannot be ", axis,
                     " (0, 1 or 2); kept as it was");
        return;
    }
    axis_ = axis;
    shapeChanged();
}

std::string CapsuleCollider::checkFields() const {
    if (radius_ < 0) return "radius: must not be negative";
    if (height_ < 0) return "height: must not be negative";
    if (axis_ < 0 || axis_ > 2) return "axis: must be 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis_);
    return {};
}

} // namespace platform
