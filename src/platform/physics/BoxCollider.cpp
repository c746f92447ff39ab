/*
 * Exposes the box's size as a property, so assignments through it run the setter, which announces
 * real changes only.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(BoxCollider, Collider) {
    type.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(glm::vec3 size) {
    if (size == size_) return;
    // All edges are checked before any is stored, so one refused edge leaves the whole size
    // unchanged.
    for (int i = 0; i < 3; ++i)
        if (!acceptSize("size", size[i])) return;
    size_ = size;
    shapeChanged();
}

std::string BoxCollider::checkFields() const {
    return size_.x < 0 || size_.y < 0 || size_.z < 0 ? "size: no edge can be negative" : "";
}

} // namespace platform
