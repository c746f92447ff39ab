/*
 * Registers the component with reflection, exposing no fields or operations.
 */
#include "freemode/ObjectSpawner.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(ObjectSpawner, platform::Component) {}
