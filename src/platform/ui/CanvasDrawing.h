#pragma once
// A widget that draws pictures of its own inside its rectangle (the minimap's disc and markers), where a
// plain Image would not do: any number of them, each turned by its own angle. The canvas painter asks it
// for them in the widget's place in the drawing order, so panels above it still cover it.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace platform::ui {

struct CanvasPicture {
    // A sprite of content/sprites; empty paints a plain rectangle. It must outlive the paint call that
    // takes it (a field of the drawing component, say).
    std::string_view sprite;
    glm::vec2 centre{0.0f}; // window pixels
    glm::vec2 size{0.0f};   // window pixels, before turning
    float angle = 0.0f;     // radians, clockwise on the screen
    Color color{1, 1, 1, 1};
};

} // namespace platform::ui

namespace platform {

class CanvasDrawing : public Component {
  public:
    // Appends the pictures to paint this frame, back to front. `rect` is the widget's rectangle in window
    // pixels and `unit` the window pixels per canvas unit along each axis.
    virtual void pictures(const ui::Rect& rect, glm::vec2 unit,
                          std::vector<ui::CanvasPicture>& out) const = 0;
};

} // namespace platform
