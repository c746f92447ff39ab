#pragma once
// How the player turns a camera: the "Mouse X" and "Mouse Y" axes of content/input.json (Q and E, the right
// stick, on-screen look controls), and one finger dragged over free screen space, the mouse with its button
// held included. A finger that began on a widget (a button, the joystick) steers that widget, not the
// camera; two free fingers at once are no drag.
#include <string_view>

namespace platform::camera {

// Degrees per second a fully tilted axis turns at sensitivity 1, and degrees per pixel of drag.
constexpr float axisDegreesPerSecond = 40.0f;
constexpr float dragDegreesPerPixel = 0.1f;

struct LookTurn {
    float yaw = 0;   // degrees to the right
    float pitch = 0; // degrees downward
};

// This frame's turn at this sensitivity; the axes turn by rate times `seconds`, a drag by its movement.
LookTurn lookInput(float sensitivity, double seconds);

// The player's camera sensitivity: the float stored under `key` in the preferences store when it is above
// 0 (a first run stores nothing, or 0), else `fallback`. An empty key, or no store, gives `fallback`.
float storedSensitivity(std::string_view key, float fallback);

} // namespace platform::camera
