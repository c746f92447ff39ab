#pragma once
// Lays the canvases out in window pixels. Layout is plain state, so it works the same headless, where the
// screen keeps the size it was last given (1280 x 720 until then).
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform {
class SceneObject;
class Canvas;
} // namespace platform

namespace platform::ui {

struct LaidOutWidget {
    const SceneObject* object = nullptr;
    Rect rect;            // window pixels
    glm::vec2 unit{1.0f}; // window pixels per canvas unit along each axis (canvas scale times object scales)
    const Canvas* canvas = nullptr;
};

// The rectangle of `child` inside its laid-out parent. Besides its RectPlacement, an object's own
// position (x, y in canvas units, y downwards) moves it and its scale (x, y) scales it about its pivot,
// so tweens of position and scale show on widgets too.
LaidOutWidget placeChild(const LaidOutWidget& parent, const SceneObject& child);

// The root of a canvas covers the whole window.
LaidOutWidget placeCanvasRoot(const SceneObject& root, const Canvas& canvas, glm::vec2 screenPixels);

// Every shown object of every shown canvas, in drawing order: canvases by sortOrder (then scene order),
// and within one, parents before children and earlier siblings before later ones.
std::vector<LaidOutWidget> layoutCanvases(glm::vec2 screenPixels);

// One object's rectangle in window pixels at the current screen size, hidden or not; empty when the
// object is not under a root that carries a Canvas.
std::optional<Rect> screenRect(const SceneObject& object);

// The current screen size in pixels: what the window reported last, 1280 x 720 before that and headless.
glm::vec2 screenSize();
void setScreenSize(glm::vec2 pixels);

// A point in the 1280 x 720 reference frame of the whole screen, as window pixels: (640, 360) is the
// centre of any window.
glm::vec2 referenceToPixels(glm::vec2 referencePoint);

} // namespace platform::ui
