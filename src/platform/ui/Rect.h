#pragma once
// An axis-aligned rectangle on the screen: x to the right, y downwards, origin at the top-left corner.
#include <glm/vec2.hpp>

namespace platform::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges on the left and top belong to the rectangle, those on the right and bottom to its neighbours,
    // so two widgets that share an edge never both claim a touch on it.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform::ui
