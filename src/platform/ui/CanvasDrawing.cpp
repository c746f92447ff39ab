/*
 * Registers the base type of self-drawing widgets, without fields.
 */
#include "platform/ui/CanvasDrawing.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(CanvasDrawing, Component) {}

} // namespace platform
