/*
 * Takes each hit off the drone's health, mirrors what is left on the slider and, when a hit first
 * brings it to zero or below, swaps the object for its wreck. Both registered damage operations
 * end in ReduceEnemyHealthTank, so death has a single path. onStart has to run before the first
 * hit, because it takes the slider's maximum from the health at that moment.
 */
#include "opponents/EnemyTankdrone.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

DECLARE_COMPONENT(EnemyTankdrone, platform::Component) {
    type.field("rocket", &EnemyTankdrone::rocket)
        .field("WeaponsPivot", &EnemyTankdrone::WeaponsPivot)
        .field("maxRange", &EnemyTankdrone::maxRange)
        .field("tankHealth", &EnemyTankdrone::tankHealth)
        .field("mainCanvas", &EnemyTankdrone::mainCanvas)
        .field("healthSlider", &EnemyTankdrone::healthSlider)
        .field("target", &EnemyTankdrone::target)
        .field("fireRate", &EnemyTankdrone::fireRate)
        .readOnly("dead", &EnemyTankdrone::isDead)
        .field("wreck", &EnemyTankdrone::wreck)
        .op("ReduceEnemyHealthTank", &EnemyTankdrone::ReduceEnemyHealthTank)
        .op("ReduceEnemyHealth", &EnemyTankdrone::ReduceEnemyHealth);
}

void EnemyTankdrone::onStart() {
    // The slider's full value is the health the drone starts with.
    if (platform::Slider* s = healthSlider.get()) {
        s->setMaximum(tankHealth);
        s->setValueWithoutNotify(tankHealth);
    }
}

void EnemyTankdrone::ReduceEnemyHealthTank(float damage) {
    tankHealth -= damage;
    if (platform::Slider* s = healthSlider.get()) s->setValue(tankHealth);
    // From 100, hits of 60 and 50 leave 40 and then -10; only the second gets past this line.
    if (tankHealth > 0 || dead) return;
    tankHealth = 0;
    dead = true;
    // CarGenerate still reads the object's path, position and rotation after this call, so the
    // order relies on destroy leaving the object usable until then.
    platform::Engine::current().destroy(object());
    CarGenerate();
}

void EnemyTankdrone::CarGenerate() {
    if (wreck.empty()) {
        platform::log::warning(object().path(),
                               ":EnemyTankdrone: no wreck template, the drone just vanishes");
        return;
    }
    platform::Engine::current().instantiate(wreck, object().position(), object().rotation());
}
