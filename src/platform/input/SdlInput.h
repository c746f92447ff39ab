#pragma once
// The window's events reach the input state through here (windowed and offscreen runs only).
union SDL_Event;

namespace platform::sdl_input {

// Before the frame's events: touches that began or ended last frame move on to their next phase.
void beginFrame();
void handleEvent(const SDL_Event& event);

} // namespace platform::sdl_input
