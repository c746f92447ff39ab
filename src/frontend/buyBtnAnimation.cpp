/*
 * Registers the marker component with an empty body, having nothing to expose.
 */
#include "frontend/buyBtnAnimation.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(buyBtnAnimation, platform::Component) {}
