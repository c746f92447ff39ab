/*
 * Shows the steering control that matches the player's choice and, under tilt, passes the device's
 * reading to an on-screen axis. Enabling and every frame both go through apply(), which asks for
 * the scheme afresh, so nothing has to announce a change.
 */
#include "avatar/CarSteeringScheme.h"

#include "level/CarSchemeInUse.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

DECLARE_COMPONENT(CarSteeringScheme, platform::Component) {
    type.field("steeringWheel", &CarSteeringScheme::steeringWheel)
        .field("arrows", &CarSteeringScheme::arrows)
        .readOnly("scheme", &CarSteeringScheme::scheme);
}

namespace car_steering_scheme {
// The on-screen control the tilt drives; the input settings fold it into "Horizontal".
constexpr const char* tiltControl = "TiltX";

// Acts only when the object's own active flag differs, so calling it every frame does not switch
// the object again; an empty reference is skipped.
void setShown(const platform::ObjectRef& ref, bool shown) {
    if (platform::SceneObject* o = ref.get(); o && o->activeSelf() != shown) o->setActive(shown);
}
} // namespace car_steering_scheme

int CarSteeringScheme::scheme() const {
    return carSchemeInUse();
}

void CarSteeringScheme::onEnabled() {
    if (!steeringWheel.get() || !arrows.get())
        platform::log::warning(object().path(), ": CarSteeringScheme misses its steering wheel or arrows");
    apply();
}

void CarSteeringScheme::onDisabled() {
    // apply() put the last tilt reading on the axis, so it is zeroed here or it would outlast this
    // component.
    if (tilting_) platform::Input::setOnScreenAxis(car_steering_scheme::tiltControl, 0.0f);
    tilting_ = false;
}

void CarSteeringScheme::onFrame() {
    apply();
}

void CarSteeringScheme::apply() {
    // Read once so that all three choices agree: 2 hides both objects, and so would a value
    // outside 0 to 2, with the axis at zero.
    const int now = scheme();
    car_steering_scheme::setShown(steeringWheel, now == 0);
    car_steering_scheme::setShown(arrows, now == 1);
    tilting_ = now == 2;
    // Without tilt the control is let go, so an old reading never steers.
    platform::Input::setOnScreenAxis(car_steering_scheme::tiltControl,
                                     tilting_ ? platform::Input::tilt() : 0.0f);
}
