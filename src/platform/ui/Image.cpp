/*
 * Exposes Image to reflection and guards its two restricted values: fillAmount passes through a
 * clamping setter, while fillMethod is a plain string that checkFields tests.
 */
#include "platform/ui/Image.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(Image, Component) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("takesTouches", &Image::takesTouches)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

void Image::setFillAmount(float amount) {
    // NaN is caught first because std::clamp would return it unchanged; 1.5 becomes 1.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::string Image::checkFields() const {
    for (const char* m : {"none", "horizontal", "vertical", "radial"})
        if (fillMethod == m) return {};
    return "fillMethod: \"" + fillMethod + "\" is not one of none, horizontal, vertical, radial";
}

} // namespace platform
