/*
 * Registers the component without fields, as its two overrides need no data.
 */
#include "frontend/SetTimeScalezero.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(SetTimeScalezero, platform::Component) {}
