#include "platform/touch/TouchSteeringWheel.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasLayout.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float degreesPerRadian = 57.2957795f;
// Nearer the centre than this share of the radius, a finger's angle jumps about: it turns nothing.
constexpr float deadCentre = 0.15f;
} // namespace

DECLARE_COMPONENT(TouchSteeringWheel, Component) {
    type.field("axis", &TouchSteeringWheel::axis)
        .field("marker", &TouchSteeringWheel::marker)
        .field("maxTurn", &TouchSteeringWheel::maxTurn)
        .readOnly("value", &TouchSteeringWheel::value);
}

std::string TouchSteeringWheel::checkFields() const {
    if (!(maxTurn > 0.0f && maxTurn <= 180.0f))
        return "maxTurn: " + formatNumber(maxTurn) + " is not above 0 and at most 180 degrees";
    return {};
}

void TouchSteeringWheel::onEnabled() {
    if (TouchControls* controls = TouchControls::current()) controls->join(*this);
}

void TouchSteeringWheel::onDisabled() {
    letGo();
    if (TouchControls* controls = TouchControls::current()) controls->leave(*this);
}

std::optional<float> TouchSteeringWheel::angleOf(glm::vec2 pixels) {
    const SceneObject* self = &object();
    for (const ui::LaidOutWidget& w : ui::layoutCanvases(ui::screenSize())) {
        if (w.object != self) continue;
        const float unit = std::max(std::min(w.unit.x, w.unit.y), 1e-6f);
        const float radius = std::min(w.rect.size().x, w.rect.size().y) * 0.5f;
        rimTravel_ = radius * 0.8f / unit;
        const glm::vec2 d = pixels - w.rect.center();
        if (radius <= 0.0f || glm::length(d) < radius * deadCentre) return std::nullopt;
        return std::atan2(d.x, -d.y) * degreesPerRadian; // screen y runs down
    }
    return std::nullopt;
}

void TouchSteeringWheel::fingerDown(int finger, glm::vec2 pixels) {
    // A second finger takes the wheel over from where it stands.
    finger_ = finger;
    lastAngle_ = angleOf(pixels);
}

void TouchSteeringWheel::fingerMoved(int finger, glm::vec2 pixels) {
    if (finger_ != finger) return;
    const std::optional<float> angle = angleOf(pixels);
    if (angle && lastAngle_) {
        float step = *angle - *lastAngle_;
        // The shorter way round: a finger crossing the bottom of the wheel does not spin it a full turn.
        if (step > 180.0f) step -= 360.0f;
        if (step < -180.0f) step += 360.0f;
        turn_ = std::clamp(turn_ + step, -maxTurn, maxTurn);
        // Whole hundredths of a degree, so a replay on a screen of another size reads the same.
        turn_ = std::round(turn_ * 100.0f) / 100.0f;
    }
    if (angle) lastAngle_ = angle;
    placeMarker();
}

void TouchSteeringWheel::fingerUp(int finger) {
    if (finger_ == finger) letGo();
}

void TouchSteeringWheel::letGo() {
    finger_.reset();
    lastAngle_.reset();
    turn_ = 0.0f;
    placeMarker();
}

void TouchSteeringWheel::contribute(std::set<std::string, std::less<>>&,
                                    std::map<std::string, float, std::less<>>& axes) const {
    if (!finger_ || axis.empty()) return;
    const float v = value();
    float& slot = axes[axis];
    if (std::abs(v) > std::abs(slot)) slot = v;
}

void TouchSteeringWheel::placeMarker() {
    SceneObject* m = marker.get();
    if (!m) return;
    if (!markerRest_) markerRest_ = m->localPosition();
    const float a = turn_ / degreesPerRadian;
    // The marker rests at the top of the rim; its offset is measured from the wheel's centre.
    const glm::vec3 offset(rimTravel_ * std::sin(a), rimTravel_ * (1.0f - std::cos(a)), 0.0f);
    m->setLocalPosition(*markerRest_ + offset);
}

} // namespace platform
