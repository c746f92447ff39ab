#pragma once
// Marks a root object as a screen canvas: it and everything under it is laid out over the whole window
// and drawn on top of the 3D scene, in hierarchy order (later siblings on top).
//
// Canvases are designed at a reference size (1280 x 720 units). By default (`fit`) a window of another
// size scales them by the smaller of its width and height ratios, so the whole reference frame stays in
// the window at any shape, and widgets anchored to an edge stay on that edge. A canvas that clears `fit`
// chooses with `match` instead: 1 scales with the window's height, 0 with its width, values between
// blend the two (in a narrow window a height-matched canvas runs past the sides).
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace platform {

class Canvas : public Component {
  public:
    glm::vec2 referenceSize{1280.0f, 720.0f};
    bool fit = true;
    float match = 1.0f;
    // Canvases with a higher order are drawn later, on top, and get touches first.
    int sortOrder = 0;

    // Window pixels per canvas unit.
    float scaleFor(glm::vec2 screenPixels) const;

    void onCreate() override;
    std::string checkFields() const override;
};

} // namespace platform
