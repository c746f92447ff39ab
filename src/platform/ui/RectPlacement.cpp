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
    return {};
}

} // namespace platform
