#include "platform/ui/RectPlacement.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(RectPlacement, Component) {
    type.field("anchorMin", &RectPlacement::anchorMin)
        .field("anchorMax", &RectPlacement::anchorMax)
        .field("pivot", &RectPlacement::pivot)
        .field("position", &RectPlacement::position)
        .field("size", &RectPlacement::size);
}

std::string RectPlacement::checkFields() const {
    for (int axis = 0; axis < 2; ++axis)
        if (anchorMin[axis] > anchorMax[axis])
            return std::string("anchorMax: each coordinate must be at least anchorMin's (") +
                   (axis == 0 ? "x" : "y") + " is below it)";
    // Between equal anchors the size is the widget's own; below 0 it would be turned inside out. Between
    // stretched anchors a negative size is a margin inside the parent.
    for (int axis = 0; axis < 2; ++axis)
        if (anchorMin[axis] == anchorMax[axis] && size[axis] < 0)
            return std::string("size: must not be negative where the anchors are equal (") +
                   (axis == 0 ? "x" : "y") + " is " + formatNumber(size[axis]) + ")";
    return {};
}

} // namespace platform
