/*
 * Copies the vehicle controller's speed and steering into the animation each frame, and sets the
 * engine sound from the preferences when enabled.
 */
#include "avatar/CarAnimation.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(CarAnimation, platform::Component) {}

// The car's engine is a sound like any other: off while the sound setting is 2.
void CarAnimation::onEnabled() {
    // The setting is read on enabling, not per frame, so this component applies a later change the
    // next time it is enabled.
    if (auto* car = object().getComponent<platform::VehicleController>())
        car->setSoundOn(Preferences::Instance().Sound() != 2);
}

void CarAnimation::onFrame() {
    auto* car = object().getComponent<platform::VehicleController>();
    auto* animation = object().getComponentInChildren<platform::AnimationController>();
    if (!car || !animation) return;
    animation->setFloat("wheelSpeed", car->speed());
    // Steering 15 of at most 30 degrees gives 0.5; a limit of zero gives 0 instead of a division
    // by zero.
    animation->setFloat("steer", car->maxSteerAngle > 0 ? car->steerAngle() / car->maxSteerAngle : 0.0f);
}
