/*
 * Registers the marker component with reflection, exposing no fields or operations.
 */
#include "freemode/FreecarHandling.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(FreecarHandling, platform::Component) {}
