#pragma once
// One finger on the screen (the mouse with its left button down counts as one), as a frame sees it.
#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase {
    Began,      // this frame
    Moved,      // since the last frame
    Stationary, // held without moving
    Ended,      // lifted this frame; gone next frame
    Cancelled,  // taken away by the system (focus lost) this frame; gone next frame
};

const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int id = 0;               // small and stable while the finger is down; reused after it lifts
    glm::vec2 position{0.0f}; // window pixels from the top-left corner, y downwards
    glm::vec2 delta{0.0f};    // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
    bool onWidget = false; // it began on a canvas widget, which took it
};

} // namespace platform
