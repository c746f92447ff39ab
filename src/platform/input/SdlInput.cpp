#include "platform/input/SdlInput.h"

namespace platform::sdl_input {

// Replaced by the input state's real handling.
void beginFrame() {}
void handleEvent(const SDL_Event&) {}

} // namespace platform::sdl_input
