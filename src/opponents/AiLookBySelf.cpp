/*
 * Registers the marker with reflection, without fields or operations.
 */
#include "opponents/AiLookBySelf.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(AiLookBySelf, platform::Component) {}
