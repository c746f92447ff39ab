#pragma once
// Where a widget sits inside its parent's rectangle. The anchors pick a point (or, when they differ, a
// span) of the parent's rectangle as fractions of it, (0, 0) its top-left and (1, 1) its bottom-right
// corner; `size` is the widget's size beyond that span and `position` moves its pivot away from the
// anchors, both in canvas units. So a fixed-size button keeps both anchors equal, and a panel that
// stretches with its parent has anchors (0, 0) and (1, 1) with `size` zero (or negative for a margin).
//
// An object on a canvas without this component fills its parent's rectangle.
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace platform {

class RectPlacement : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};

    std::string checkFields() const override;
};

} // namespace platform
