#include "avatar/CarAnimation.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

DECLARE_COMPONENT(CarAnimation, platform::Component) {}

void CarAnimation::onFrame() {
    auto* car = object().getComponent<platform::VehicleController>();
    auto* animation = object().getComponentInChildren<platform::AnimationController>();
    if (!car || !animation) return;
    animation->setFloat("wheelSpeed", car->speed());
    animation->setFloat("steer", car->maxSteerAngle > 0 ? car->steerAngle() / car->maxSteerAngle : 0.0f);
}
