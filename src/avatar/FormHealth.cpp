#include "avatar/FormHealth.h"

#include "level/GameManager.h"
#include "level/LevelInPlay.h"
#include "opponents/DamageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Contact.h"
#include "platform/ui/Image.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "progress/Difficulty.h"
#include "progress/Preferences.h"

#include <algorithm>
#include <array>
#include <string_view>

// The fields are declared by each form, in its own order; the family shares the operations.
DECLARE_COMPONENT(FormHealth, platform::Component) {
    type.op("ApplyDamagePlayer",
            static_cast<void (FormHealth::*)(platform::DamagePack)>(&FormHealth::ApplyDamagePlayer))
        .op("backToNormal", &FormHealth::backToNormal);
}

DECLARE_COMPONENT(WalkingFormHealth, FormHealth) {}

void FormHealth::onCreate() {
    objPool = object().getComponent<platform::PooledObject>();
}

// A form handed out again by a pool comes back alive.
void FormHealth::onEnabled() {
    if (HP > 0) dead_ = false;
}

void FormHealth::onStart() {
    tempHp = HP;
    if (GameManager* level = GameManager::instance.get()) {
        if (!HpBar) HpBar = level->playerHpBar;
        if (!boostFill) boostFill = level->boostBar;
    }
}

std::string FormHealth::checkFields() const {
    if (!(boostTime >= 0)) return "boostTime: must not be negative";
    return {};
}

void FormHealth::ApplyDamagePlayer(platform::DamagePack pack) {
    ApplyDamagePlayer(pack.Damage);
}

void FormHealth::ApplyDamagePlayer(int damage) {
    // Below zero the form is out of play; a form that died at exactly zero takes no second death either.
    if (HP < 0 || dead_) return;
    // Whatever reaches the avatar before the level has started (a shot already under way, a squad's bullet,
    // a missile) hurts nothing.
    if (!levelInPlay()) return;
    // Every opponent's hit arrives here, so the difficulty weighs them all alike.
    HP -= Difficulty::scaledDamage(damage, Difficulty::inUse());
    tweenBar(tempHp != 0 ? static_cast<float>(HP) / static_cast<float>(tempHp) : 0.0f, 0.5);
    if (HP <= 0) die();
}

void FormHealth::die() {
    dead_ = true;
    platform::SceneObject& self = object();
    if (!Effect.empty()) platform::ObjectPool::spawnAnywhere(Effect, self.position(), self.rotation());
    // The form switcher and the cameras hold handles to this object: they read empty from the end of the
    // frame on.
    if (platform::PooledObject* pooled = objPool.get())
        pooled->returnToPool();
    else
        platform::Engine::current().destroy(self);
    if (GameManager* level = GameManager::instance.get()) {
        level->completeDelay = 0;
        level->GameOver();
    }
    self.sendMessage("OnDead");
}

void FormHealth::tweenBar(float to, double duration) {
    platform::Image* bar = HpBar.get();
    if (!bar) return;
    // One tween at a time, so a slower earlier one cannot finish over the newer value.
    barTween_.kill();
    barTween_ = platform::Tweens::fillAmount(*bar, std::clamp(to, 0.0f, 1.0f), duration);
}

void FormHealth::drainGauge() {
    platform::Image* gauge = boostFill.get();
    if (!gauge) return;
    gaugeTween_.kill();
    gauge->setFillAmount(1.0f);
    gaugeTween_ = platform::Tweens::fillAmount(*gauge, 0.0f, boostTime);
}

void FormHealth::scheduleBoostEnd() {
    cancelScheduled("backToNormal");
    schedule("backToNormal", boostTime);
}

void FormHealth::show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}

void FormHealth::playPowerSound() const {
    if (Preferences::Instance().Sound() == 2) return;
    if (platform::AudioSource* sound = powerSound.get()) sound->play();
}

void FormHealth::removePickup(platform::SceneObject& pickup) {
    if (auto* marker = pickup.getComponentInChildren<platform::MinimapMarker>(true)) marker->Remove();
    pickup.setActive(false);
}

void FormHealth::takePower() {
    playPowerSound();
    HP = powerHealth;
    tweenBar(tempHp != 0 ? static_cast<float>(HP) / static_cast<float>(tempHp) : 0.0f, 0.5);
}

void FormHealth::onTriggerEntry(const platform::Contact& contact) {
    platform::SceneObject* pickup = contact.object;
    // The body and the hit box both meet a pickup: the first takes it, the second finds it hidden.
    if (!pickup || !pickup->activeInHierarchy()) return;
    if (pickup->hasTag("Boost")) {
        const bool extending = boosted();
        removePickup(*pickup);
        takeBoost(extending);
    } else if (pickup->hasTag("Power")) {
        removePickup(*pickup);
        takePower();
    }
}

void FormHealth::onCollisionEntry(const platform::Contact& contact) {
    if (!boosted() || !contact.object) return;
    static constexpr std::array<std::string_view, 3> rammable{"Enemy", "traffic", "sniper"};
    if (std::find(rammable.begin(), rammable.end(), contact.object->tag()) == rammable.end()) return;
    // An opponent's health sits on its root or on one of the objects above the part that was struck.
    for (platform::SceneObject* o = contact.object; o; o = o->parent()) {
        if (auto* health = o->getComponent<DamageManager>()) {
            health->ApplyPowerDamage(rammingDamage);
            return;
        }
    }
    platform::log::warning("rammed ", contact.object->path(), ", which has no DamageManager");
}

// ---- The robot and the deer ----

platform::ThirdPersonController* WalkingFormHealth::controller() const {
    return object().getComponent<platform::ThirdPersonController>();
}

void WalkingFormHealth::takeBoost(bool extending) {
    playPowerSound();
    boostChk = true;
    if (platform::Image* indicator = boostParent.get()) indicator->object().setActive(true);
    if (!extending) {
        if (platform::ThirdPersonController* walk = controller()) {
            origionalRunValue = walk->runSpeed;
            walk->runSpeed *= runBoostFactor;
            raiseMore(*walk);
        } else {
            platform::log::warning(object().path(),
                                   ": a boost without a ThirdPersonController changes no speed");
        }
    }
    show(voltageParticles, true);
    drainGauge();
    scheduleBoostEnd();
}

void WalkingFormHealth::backToNormal() {
    // Only a running boost has speeds to give back.
    if (!boostChk) return;
    boostChk = false;
    if (platform::Image* indicator = boostParent.get()) indicator->object().setActive(false);
    if (platform::ThirdPersonController* walk = controller()) {
        walk->runSpeed = origionalRunValue;
        restoreMore(*walk);
    }
    show(voltageParticles, false);
}
