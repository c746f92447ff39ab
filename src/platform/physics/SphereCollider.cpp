/*
 * Reflects the radius as a property and filters writes to it before announcing a changed shape.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(SphereCollider, Collider) {
    type.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    // An unchanged value returns early, so shapeChanged() is not called for nothing.
    if (radius == radius_ || !acceptSize("radius", radius)) return;
    radius_ = radius;
    shapeChanged();
}

std::string SphereCollider::checkFields() const {
    return radius_ < 0 ? "radius: must not be negative" : "";
}

} // namespace platform
