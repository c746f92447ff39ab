/*
 * Checks for the accelerometer each time the component is enabled, not every frame, and switches
 * its whole object off.
 */
#include "platform/touch/AccelerometerOnly.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace platform {

DECLARE_COMPONENT(AccelerometerOnly, Component) {}

void AccelerometerOnly::onEnabled() {
    if (!Input::hasAccelerometer()) object().setActive(false);
}

} // namespace platform
