/*
 * Registers the marker component with reflection, exposing no fields or operations.
 */
#include "freemode/FreeRobotHandling.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(FreeRobotHandling, platform::Component) {}
