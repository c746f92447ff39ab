#pragma once
// The game in a window: real time, one engine frame per displayed frame.
#include <functional>

namespace platform {
class Engine;
class GameWindow;
} // namespace platform

namespace app {

// Opens the window (hidden when `offscreen`) and runs frames with the measured real time between them
// (at most 0.1 s, so a stall never becomes a leap), drawing each one, until the game asks to quit, the
// window is closed, or `perFrame` (called after each frame, before it is drawn) returns false. No frames
// run while the window is minimised. Returns the exit status; throws platform::WindowError when no window
// can be opened.
// The window's events go to the input state, its size to the canvas layout.
void wireWindow(platform::GameWindow& window);

// `frameTime`, when given, takes the measured frame time and returns the one to run (a recording writes
// it down before the frame runs).
int runWindowedGame(platform::Engine& engine, bool offscreen, std::function<bool()> perFrame = {},
                    std::function<double(double)> frameTime = {});

} // namespace app
