/*
 * Registers the obstacle's box and checks it by the rule walkable boxes follow, as a list of one
 * so the message carries no index.
 */
#include "platform/nav/NavigationObstacle.h"

#include "platform/core/Reflection.h"
#include "platform/nav/NavigationSurface.h"

namespace platform {

DECLARE_COMPONENT(NavigationObstacle, Component) {
    type.field("center", &NavigationObstacle::center).field("size", &NavigationObstacle::size);
}

std::string NavigationObstacle::checkFields() const {
    return checkBoxes({NavigationBox{center, size}}, "size");
}

} // namespace platform
