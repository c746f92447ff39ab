#include "platform/touch/TouchJoystick.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasLayout.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float steps = 4096.0f;
}

DECLARE_COMPONENT(TouchJoystick, Component) {
    type.field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .field("verticalAxis", &TouchJoystick::verticalAxis)
        .field("knob", &TouchJoystick::knob)
        .field("radius", &TouchJoystick::radius)
        .readOnly("value", &TouchJoystick::value);
}

std::string TouchJoystick::checkFields() const {
    if (!(radius >= 0.0f)) return "radius: " + formatNumber(radius) + " is below 0; 0 takes half the size";
    return {};
}

void TouchJoystick::onEnabled() {
    if (TouchControls* controls = TouchControls::current()) controls->join(*this);
}

void TouchJoystick::onDisabled() {
    letGo();
    if (TouchControls* controls = TouchControls::current()) controls->leave(*this);
}

void TouchJoystick::fingerDown(int finger, glm::vec2 pixels) {
    // A second finger on a held joystick takes it over; the first one then drives nothing.
    finger_ = finger;
    follow(pixels);
}

void TouchJoystick::fingerMoved(int finger, glm::vec2 pixels) {
    if (finger_ == finger) follow(pixels);
}

void TouchJoystick::fingerUp(int finger) {
    if (finger_ == finger) letGo();
}

void TouchJoystick::letGo() {
    finger_.reset();
    value_ = glm::vec2(0.0f);
    placeKnob();
}

void TouchJoystick::contribute(std::set<std::string, std::less<>>&,
                               std::map<std::string, float, std::less<>>& axes) const {
    if (!finger_) return;
    // Two joysticks on one axis: the one pushed further wins, as with every other source.
    auto add = [&](const std::string& name, float v) {
        if (name.empty()) return;
        float& slot = axes[name];
        if (std::abs(v) > std::abs(slot)) slot = v;
    };
    add(horizontalAxis, value_.x);
    add(verticalAxis, value_.y);
}

void TouchJoystick::follow(glm::vec2 pixels) {
    // The joystick's own laid-out rectangle gives its centre and its size in pixels at today's screen.
    const SceneObject* self = &object();
    for (const ui::LaidOutWidget& w : ui::layoutCanvases(ui::screenSize())) {
        if (w.object != self) continue;
        const glm::vec2 size = w.rect.size();
        const float unit = std::max(std::min(w.unit.x, w.unit.y), 1e-6f);
        knobTravel_ = radius > 0.0f ? radius : std::min(size.x, size.y) * 0.5f / unit;
        const float reach = knobTravel_ * unit;
        if (reach <= 0.0f) {
            value_ = glm::vec2(0.0f);
            break;
        }
        glm::vec2 v = (pixels - w.rect.center()) / reach;
        v.y = -v.y; // screen y runs down; up is forward
        if (const float length = glm::length(v); length > 1.0f) v /= length;
        // In steps of 1/4096: a replay on a screen of another size lands a rounding away, and reads the same.
        value_ = glm::round(v * steps) / steps;
        break;
    }
    placeKnob();
}

void TouchJoystick::placeKnob() {
    SceneObject* k = knob.get();
    if (!k) return;
    if (!knobRest_) knobRest_ = k->localPosition();
    const glm::vec3 offset(value_.x * knobTravel_, -value_.y * knobTravel_, 0.0f);
    k->setLocalPosition(*knobRest_ + offset);
}

} // namespace platform
