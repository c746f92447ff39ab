#include "platform/ui/Slider.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(Slider, Component) {
    type.field("interactable", &Slider::interactable)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property("minimum", &Slider::minimum, &Slider::setMinimum)
        .property("maximum", &Slider::maximum, &Slider::setMaximum)
        .property("value", &Slider::value, &Slider::setValue)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::constrain(float value) const {
    if (std::isnan(value)) value = minimum_;
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
    const float next = constrain(value);
    if (next == value_) return;
    value_ = next;
    if (!created()) return; // a value from content, not a change
    const std::vector<Binding> bindings = onValueChanged;
    for (const Binding& b : bindings) runBinding(b, Value(value_));
}

void Slider::setValueWithoutNotify(float value) { value_ = constrain(value); }

void Slider::setMinimum(float minimum) {
    minimum_ = minimum;
    setValue(value_);
}

void Slider::setMaximum(float maximum) {
    maximum_ = maximum;
    setValue(value_);
}

std::string Slider::checkFields() const { return checkBindings(onValueChanged, "onValueChanged", Value(0.0f)); }

} // namespace platform
