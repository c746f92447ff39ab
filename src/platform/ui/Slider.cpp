/*
 * Keeps a number within its range and mirrors it in the anchors of two optional objects. A drag
 * turns a window point into a fraction of the track and then into a value for setValue, which
 * constrains and stores it, moves the fill and handle and runs the bindings. Moving an end of the
 * range takes the same path, so it can run bindings too.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(Slider, Component) {
    type.field("interactable", &Slider::interactable)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property("minimum", &Slider::minimum, &Slider::setMinimum)
        .property("maximum", &Slider::maximum, &Slider::setMaximum)
        .property("value", &Slider::value, &Slider::setValue)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
}

namespace {
// Both helpers treat an unknown direction as left to right without complaint; checkFields is what
// reports it.
bool vertical(const std::string& direction) {
    return direction == "bottomToTop" || direction == "topToBottom";
}
// Screen y grows downwards: bottom-to-top runs against it, like right-to-left against x.
bool reversed(const std::string& direction) {
    return direction == "rightToLeft" || direction == "bottomToTop";
}
} // namespace

// std::clamp lets NaN through and needs its bounds in order, hence the replacement and the
// min/max: the ends are set one at a time and may be crossed in between.
float Slider::constrain(float value) const {
    if (std::isnan(value)) value = minimum_;
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
    const float next = constrain(value);
    // Compared after constraining, so dragging on past an end runs nothing more.
    if (next == value_) return;
    value_ = next;
    placeFillAndHandle();
    if (!created()) return; // a value from content, not a change
    // A copy, so that a binding may change the list while it runs. value_ is read anew for each
    // one: if a binding sets the slider, the later ones receive the newer value.
    const std::vector<Binding> bindings = onValueChanged;
    for (const Binding& b : bindings)
        runBinding(b, Value(value_));
}

void Slider::setValueWithoutNotify(float value) {
    value_ = constrain(value);
    placeFillAndHandle();
}

void Slider::setMinimum(float minimum) {
    minimum_ = minimum;
    // With value 5 in 0 to 10, a minimum of 4 keeps the value but moves it from 0.5 to 1/6 of the
    // track; a minimum of 6 lifts the value to 6 as a change.
    setValue(value_);
    placeFillAndHandle(); // the same value may now lie elsewhere on the track
}

void Slider::setMaximum(float maximum) {
    maximum_ = maximum;
    setValue(value_);
    placeFillAndHandle(); // the same value may now lie elsewhere on the track
}

float Slider::normalizedValue() const {
    if (maximum_ == minimum_) return 0.0f;
    return std::clamp((value_ - minimum_) / (maximum_ - minimum_), 0.0f, 1.0f);
}

// On a bottomToTop track from y 100 to 300, a touch at y 150 gives 0.25, turned into 0.75; in a
// range of 0 to 10 that is 7.5, or 8 with wholeNumbers.
void Slider::dragTo(glm::vec2 pixels) {
    const auto track = ui::screenRect(object());
    if (!track) return;
    const int axis = vertical(direction) ? 1 : 0;
    const float length = track->size()[axis];
    if (length <= 0) return;
    float t = std::clamp((pixels[axis] - track->min[axis]) / length, 0.0f, 1.0f);
    if (reversed(direction)) t = 1.0f - t;
    setValue(minimum_ + t * (maximum_ - minimum_));
}

// Only the anchors along the track are written. For rightToLeft at 0.25, t is 0.75: the fill spans
// 0.75 to 1 and the handle sits at 0.75.
void Slider::placeFillAndHandle() {
    const int axis = vertical(direction) ? 1 : 0;
    const bool fillFromEnd = reversed(direction);
    const float t = fillFromEnd ? 1.0f - normalizedValue() : normalizedValue();
    if (SceneObject* fill = fillRect.get())
        if (auto* placement = fill->getComponent<RectPlacement>()) {
            placement->anchorMin[axis] = fillFromEnd ? t : 0.0f;
            placement->anchorMax[axis] = fillFromEnd ? 1.0f : t;
        }
    if (SceneObject* handle = handleRect.get())
        if (auto* placement = handle->getComponent<RectPlacement>()) {
            placement->anchorMin[axis] = t;
            placement->anchorMax[axis] = t;
        }
}

std::string Slider::checkFields() const {
    bool known = false;
    for (const char* d : {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"})
        known = known || direction == d;
    if (!known)
        return "direction: \"" + direction +
               "\" is not one of leftToRight, rightToLeft, bottomToTop, topToBottom";
    // They follow the value through their anchors, so they need a placement to move.
    if (const SceneObject* fill = fillRect.get(); fill && !fill->getComponent<RectPlacement>())
        return "fillRect: " + fill->path() + " has no RectPlacement to move";
    if (const SceneObject* handle = handleRect.get(); handle && !handle->getComponent<RectPlacement>())
        return "handleRect: " + handle->path() + " has no RectPlacement to move";
    return checkBindings(onValueChanged, "onValueChanged", Value(0.0f));
}

} // namespace platform
