#pragma once
// The window's events reach the input state through here (windowed and offscreen runs only). The state
// itself moves on to the next frame at the end of each engine frame, so the loop is: beginFrame, hand
// over every pending event, run the frame.
union SDL_Event;

namespace platform::sdl_input {

// Before the frame's events: opens the gamepad subsystem once the window's video subsystem is up.
void beginFrame();
// Keys, the mouse (its left button acts as one finger), fingers, gamepads, window resizes and focus.
// Touches go through the input system's touch route first (see TouchRoute).
void handleEvent(const SDL_Event& event);

} // namespace platform::sdl_input
