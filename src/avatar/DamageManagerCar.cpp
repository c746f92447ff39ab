/*
 * Runs the car form's boost and nitro on top of FormHealth. takeBoost raises boostChk and shows
 * the boost display, and backToNormal takes both back along with the camera's range. Nitro is a
 * pair of calls: NosFun holds the gas and widens the view, NormalNos releases and narrows it.
 * Boost and nitro write the same camera range, so the latest call decides the view even while the
 * other is still on.
 */
#include "avatar/DamageManagerCar.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/weapons/PooledObject.h"
#include "progress/Preferences.h"

bool DamageManagerCar::boostChk = false;
bool DamageManagerCar::NosChk = false;

DECLARE_COMPONENT(DamageManagerCar, FormHealth) {
    type.field("Effect", &DamageManagerCar::Effect)
        .field("HP", &DamageManagerCar::HP)
        .field("objPool", &DamageManagerCar::objPool)
        .field("HpBar", &DamageManagerCar::HpBar)
        .field("tempHp", &DamageManagerCar::tempHp)
        .field("boostFill", &DamageManagerCar::boostFill)
        .field("boostParent", &DamageManagerCar::boostParent)
        .field("boostTime", &DamageManagerCar::boostTime)
        .field("voltageParticles", &DamageManagerCar::voltageParticles)
        .staticField("boostChk", &DamageManagerCar::boostChk)
        .field("boostBtn", &DamageManagerCar::boostBtn)
        .field("CarCamera", &DamageManagerCar::CarCamera)
        .field("audioParent", &DamageManagerCar::audioParent)
        .field("NosParticles", &DamageManagerCar::NosParticles)
        .field("GasBtn", &DamageManagerCar::GasBtn)
        .field("powerSound", &DamageManagerCar::powerSound)
        .staticField("NosChk", &DamageManagerCar::NosChk)
        .op("NosFun", &DamageManagerCar::NosFun)
        .op("NormalNos", &DamageManagerCar::NormalNos)
        .op("boostPress", &DamageManagerCar::boostPress)
        .op("boosUnPress", &DamageManagerCar::boosUnPress);
}

void DamageManagerCar::onStart() {
    FormHealth::onStart();
    // The flag is static and outlives the car that raised it, so a new car has to clear it or it
    // would start out boosted.
    boostChk = false;
    if (!audioParent) {
        // This car's own group, made now when its controller has not started yet (the controller takes the
        // group it finds); another car's group is never taken for this one's.
        const char* name = platform::VehicleController::audioGroupName;
        platform::SceneObject* group = object().findChild(name);
        if (!group && object().getComponent<platform::VehicleController>())
            group = &platform::Engine::current().createObject(name, &object());
        // The search by name through the whole engine is left for an object with neither a group
        // of its own nor a VehicleController; it may find nothing, which the next check allows
        // for.
        audioParent = group ? group : platform::Engine::current().find(name);
    }
    // Switches off the group as a whole, wherever it came from: set beforehand, found, or just
    // made.
    if (platform::SceneObject* group = audioParent.get(); group && Preferences::Instance().Sound() == 2)
        group->setActive(false);
}

// Looks the controller up on every call and logs a warning when there is none; callers must check
// for null and carry on with the rest of their work.
platform::VehicleController* DamageManagerCar::vehicle() const {
    if (auto* own = object().getComponent<platform::VehicleController>()) return own;
    platform::log::warning(object().path(), ": no VehicleController to hold the gas of");
    return nullptr;
}

// Finds the VehicleCamera at or below CarCamera on each call. A missing rig and a rig without that
// component end the same way, with a warning and the view unchanged.
void DamageManagerCar::setFieldOfView(float minimum, float maximum) const {
    platform::SceneObject* rig = CarCamera.get();
    auto* camera = rig ? rig->getComponentInChildren<platform::VehicleCamera>(true) : nullptr;
    if (!camera) {
        platform::log::warning(object().path(), ": CarCamera has no VehicleCamera to widen");
        return;
    }
    camera->setFieldOfViewRange(minimum, maximum);
}

// Starts the boost or takes another one while it runs. Taking it does not widen the view; that
// waits for boostPress, which looks at the flag raised here.
void DamageManagerCar::takeBoost(bool extending) {
    playPowerSound();
    show(boostParent, true);
    if (platform::Button* button = boostBtn.get()) button->interactable = false;
    boostChk = true;
    // Without its particles the car boost has no timed end.
    if (voltageParticles) {
        show(voltageParticles, true);
        drainGauge();
        scheduleBoostEnd();
    } else if (platform::Image* gauge = boostFill.get()) {
        // With no timed end there is nothing to drain, so the gauge simply stands full.
        gauge->setFillAmount(1.0f);
    }
    (void)extending; // the car saves no speeds, so a second boost only moves the end
}

// Ends the boost but leaves NosChk and the gas alone, since those belong to NosFun and NormalNos.
void DamageManagerCar::backToNormal() {
    boostChk = false;
    show(boostParent, false);
    setFieldOfView(normalFieldOfViewMin, normalFieldOfViewMax);
    show(voltageParticles, false);
}

// An inactive car ignores the press, so it neither raises the shared NosChk nor holds its gas.
void DamageManagerCar::NosFun() {
    if (!object().activeInHierarchy()) return;
    NosChk = true;
    if (platform::VehicleController* car = vehicle()) car->holdGas();
    show(NosParticles, true);
    setFieldOfView(fastFieldOfViewMin, fastFieldOfViewMax);
}

// Unlike NosFun this has no check for an active car, so letting go still releases the gas when the
// car was hidden in the middle of a press.
void DamageManagerCar::NormalNos() {
    if (platform::VehicleController* car = vehicle()) car->releaseGas();
    NosChk = false;
    show(NosParticles, false);
    setFieldOfView(normalFieldOfViewMin, normalFieldOfViewMax);
}

// Widens the view only during a boost; it holds no gas and leaves NosChk as it is.
void DamageManagerCar::boostPress() {
    if (boostChk) setFieldOfView(fastFieldOfViewMin, fastFieldOfViewMax);
}

void DamageManagerCar::boosUnPress() {
    show(NosParticles, false);
    setFieldOfView(normalFieldOfViewMin, normalFieldOfViewMax);
}
