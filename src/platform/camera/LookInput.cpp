/*
 * Gathers one frame's camera turn from the two look axes and a single free finger, and reads the
 * player's stored sensitivity. With no input system the turn is zero, and with no engine running
 * or no store the fallback sensitivity stands.
 */
#include "platform/camera/LookInput.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PreferencesStore.h"

#include <cmath>

namespace platform::camera {

LookTurn lookInput(float sensitivity, double seconds) {
    LookTurn turn;
    InputSystem* input = InputSystem::current();
    if (!input) return turn;
    const InputState& state = input->state();
    // Only the axes are scaled by time: at sensitivity 2.5 a full tilt over 0.02 s turns 40 * 2.5
    // * 0.02 = 2 degrees.
    const float rate = axisDegreesPerSecond * sensitivity * static_cast<float>(seconds);
    // Content without the look axes simply has no axis look.
    if (state.hasAxis("Mouse X")) turn.yaw += state.axis("Mouse X") * rate;
    if (state.hasAxis("Mouse Y")) turn.pitch -= state.axis("Mouse Y") * rate; // pushed up looks up

    const Touch* drag = nullptr;
    int freeFingers = 0;
    for (const Touch& touch : state.touches()) {
        if (touch.onWidget) continue;
        ++freeFingers;
        drag = &touch;
    }
    if (freeFingers == 1) {
        // Screen y runs down: dragging up looks up.
        turn.yaw += drag->delta.x * dragDegreesPerPixel * sensitivity;
        turn.pitch += drag->delta.y * dragDegreesPerPixel * sensitivity;
    }
    return turn;
}

float storedSensitivity(std::string_view key, float fallback) {
    if (key.empty() || !Engine::running()) return fallback;
    const PreferencesStore* store = Engine::current().service<PreferencesStore>();
    if (!store) return fallback;
    const float stored = store->getFloat(key);
    // A stored NaN, infinity, zero or negative value gives the fallback, so it can neither freeze
    // nor reverse the camera.
    return std::isfinite(stored) && stored > 0 ? stored : fallback;
}

} // namespace platform::camera
