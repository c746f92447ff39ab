/*
 * Reduces finger events to a set of finger ids; only its change between empty and non-empty
 * reaches pressedChanged, which tints the Image and then runs the bindings. The button joins
 * TouchControls when enabled and leaves when disabled, and contribute adds what it holds to the
 * sets passed in.
 */
#include "platform/touch/TouchButton.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace platform {

DECLARE_COMPONENT(TouchButton, Component) {
    type.field("buttonName", &TouchButton::buttonName)
        .field("onPress", &TouchButton::onPress)
        .field("onRelease", &TouchButton::onRelease)
        .field("pressedTint", &TouchButton::pressedTint)
        .field("axisName", &TouchButton::axisName)
        .field("axisValue", &TouchButton::axisValue)
        .readOnly("held", &TouchButton::held);
}

std::string TouchButton::checkFields() const {
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(axisValue >= -1.0f && axisValue <= 1.0f))
        return "axisValue: " + formatNumber(axisValue) + " is outside -1 to 1";
    if (std::string problem = checkBindings(onPress, "onPress"); !problem.empty()) return problem;
    return checkBindings(onRelease, "onRelease");
}

void TouchButton::onEnabled() {
    if (TouchControls* controls = TouchControls::current()) controls->join(*this);
}

void TouchButton::onDisabled() {
    // Before leaving, so a button hidden while pressed still gets its colour back and runs
    // onRelease.
    letGo();
    if (TouchControls* controls = TouchControls::current()) controls->leave(*this);
}

void TouchButton::fingerDown(int finger, glm::vec2) {
    const bool was = held();
    fingers_.insert(finger);
    if (!was) pressedChanged(true);
}

void TouchButton::fingerUp(int finger) {
    // A finger not in the set erases nothing, so a lift arriving after letGo does not run
    // onRelease again.
    if (fingers_.erase(finger) && !held()) pressedChanged(false);
}

void TouchButton::letGo() {
    if (!held()) return;
    // Emptied first: a release binding that disables this button re-enters letGo, which then
    // returns at once.
    fingers_.clear();
    pressedChanged(false);
}

void TouchButton::contribute(std::set<std::string, std::less<>>& buttons,
                             std::map<std::string, float, std::less<>>& axes) const {
    if (!held()) return;
    if (!buttonName.empty()) buttons.insert(buttonName);
    if (!axisName.empty()) {
        // Two arrows held at once: the one pushing further wins, as with every other source.
        float& slot = axes[axisName];
        // A new slot starts at 0, so -1 replaces it; on a tie, 1 then -1, the first stays.
        if (std::abs(axisValue) > std::abs(slot)) slot = axisValue;
    }
}

void TouchButton::pressedChanged(bool pressed) {
    if (auto* image = object().getComponent<Image>()) {
        if (pressed) {
            restColor_ = image->color;
            // With the default tint a red of 0.5 becomes 0.39.
            image->color = {restColor_.r * pressedTint.r, restColor_.g * pressedTint.g,
                            restColor_.b * pressedTint.b, restColor_.a * pressedTint.a};
        } else {
            image->color = restColor_;
        }
    }
    // Copied: a binding may change these bindings or destroy the button.
    const std::vector<Binding> bindings = pressed ? onPress : onRelease;
    for (const Binding& b : bindings)
        runBinding(b);
}

} // namespace platform
