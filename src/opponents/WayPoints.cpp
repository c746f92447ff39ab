/*
 * Exposes the patrol points to reflection as plain data, without behaviour of its own.
 */
#include "opponents/WayPoints.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(WayPoints, platform::Component) {
    type.field("wP", &WayPoints::wP);
}
