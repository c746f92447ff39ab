/*
 * Turns a window size into the scale of a canvas and reports settings it cannot use.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(Canvas, Component) {
    type.field("referenceSize", &Canvas::referenceSize)
        .field("fit", &Canvas::fit)
        .field("match", &Canvas::match)
        .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(glm::vec2 screenPixels) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screenPixels.x <= 0 || screenPixels.y <= 0)
        return 1.0f;
    if (fit) return std::min(screenPixels.x / referenceSize.x, screenPixels.y / referenceSize.y);
    // Blending in log space keeps the scale between the two ratios for every window shape.
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float byWidth = std::log(screenPixels.x / referenceSize.x);
    const float byHeight = std::log(screenPixels.y / referenceSize.y);
    // With a 1280 x 720 reference, a 2560 x 720 window has the ratios 2 and 1: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41, their geometric mean.
    return std::exp(byWidth + (byHeight - byWidth) * t);
}

void Canvas::onCreate() {
    if (object().parent())
        log::warning(object().path(),
                     ": a Canvas below the root is laid out as a plain widget of its canvas");
}

std::string Canvas::checkFields() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return "referenceSize: both sides must be above 0";
    // Negating the range test also rejects NaN, which fails both comparisons.
    if (!(match >= 0 && match <= 1)) return "match: must be from 0 (width) to 1 (height)";
    return {};
}

} // namespace platform
