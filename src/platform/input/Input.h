#pragma once
// What game code asks of the player's input, and how code (the console, on-screen controls) feeds it.
// One state per frame: a button or key that goes down is "down" for exactly the frame after it went
// down, "held" for as long as it stays down. Touches are in window pixels from the top-left corner.
//
// Named buttons and axes ("Fire4", "Jump", "Pause", "Horizontal", "Vertical") are those of
// content/input.json; a name it does not have reads as released (logged once). Keys are named as in that
// file ("Space", "Left Ctrl", "A").
#include "platform/input/Touch.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Input {
  public:
    static int touchCount();
    // Out of range: a warning and a default touch.
    static Touch touch(int index);

    static bool buttonDown(std::string_view name);
    static bool button(std::string_view name);
    static bool buttonUp(std::string_view name);
    static float axis(std::string_view name);
    static bool keyDown(std::string_view key);
    static bool key(std::string_view key);
    static bool keyUp(std::string_view key);
    // Any key, gamepad button or finger (a mouse click counts) went down this frame.
    static bool anyPressed();
    // Whether the device has an accelerometer (a desktop has none), and its sideways tilt, -1 (left)
    // to 1 (right); 0 without one.
    static bool hasAccelerometer();
    static float tilt();

    // ---- Filled by code ----
    // Holds a named button down until release; false (and a warning) when there is no such button.
    static bool press(std::string_view name);
    static bool release(std::string_view name);
    // Sets a named axis (-1..1) until set again; false when there is no such axis.
    static bool setAxis(std::string_view name, float value);
    static bool pressKey(std::string_view key);
    static bool releaseKey(std::string_view key);
    // A finger: Began puts it down (the touch route, the canvases in the game, gets it first; see
    // TouchRoute), Moved moves it, Ended lifts it, Cancelled takes it away; Stationary changes nothing.
    static void setTouch(int id, glm::vec2 position, TouchPhase phase);
    // On-screen controls report themselves by name; content/input.json maps them to named inputs.
    static void setOnScreenButton(std::string_view control, bool held);
    static void setOnScreenAxis(std::string_view control, float value);
    // The menu's hold on the input (see InputState::holdForMenu): while it holds, every named button
    // reads released to the game.
    static void holdForMenu(const std::vector<std::string>& menuInputs);
    static void releaseMenuHold();
    static bool menuHeld();
};

} // namespace platform
