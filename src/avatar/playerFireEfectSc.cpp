/*
 * Runs the powers of a form: each public operation raises an animator bool at once and starts a
 * sequence that lowers it and carries out the timed rest. Kick and Stomp also lock both buttons
 * and share one cooldown, shown on both gauges; the other three powers touch neither. The static
 * stomp flag is open for part of a stomp and makes onFrame spin the turtle object. Disabling the
 * form cuts the sequences short, so onDisabled does the clean-up they would have done.
 */
#include "avatar/playerFireEfectSc.h"

#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/weapons/ObjectPool.h"
#include "progress/Preferences.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

// Shared by all instances, so a stomp by one form spins the turtle objects of the others as well.
bool playerFireEfectSc::stomp = false;

DECLARE_COMPONENT(playerFireEfectSc, platform::Component) {
    type.field("playerAnim", &playerFireEfectSc::playerAnim)
        .field("footCollider", &playerFireEfectSc::footCollider)
        .field("HornCollider", &playerFireEfectSc::HornCollider)
        .field("fire", &playerFireEfectSc::fire)
        .field("stompFire", &playerFireEfectSc::stompFire)
        .field("spawnPos", &playerFireEfectSc::spawnPos)
        .field("kickBtn", &playerFireEfectSc::kickBtn)
        .field("StompBtn", &playerFireEfectSc::StompBtn)
        .field("kickFilling", &playerFireEfectSc::kickFilling)
        .field("StompFilling", &playerFireEfectSc::StompFilling)
        .field("turtle", &playerFireEfectSc::turtle)
        .field("speed", &playerFireEfectSc::speed)
        .field("stompSound", &playerFireEfectSc::stompSound)
        .field("deerKickSound", &playerFireEfectSc::deerKickSound)
        .field("playerCamera", &playerFireEfectSc::playerCamera)
        .field("KickEffect", &playerFireEfectSc::KickEffect)
        .staticField("stomp", &playerFireEfectSc::stomp)
        .op("Kick", &playerFireEfectSc::Kick)
        .op("Stomp", &playerFireEfectSc::Stomp)
        .op("SpeelFire", &playerFireEfectSc::SpeelFire)
        .op("DeetKick", &playerFireEfectSc::DeetKick)
        .op("DeerHIt", &playerFireEfectSc::DeerHIt);
}

namespace {
// Equals the waits in kickOff, 0.2 + 1.0 + 3.8, so the gauges are full just when endCooldown
// empties them. Change both together.
constexpr double kickCooldown = 5.0;
// Equals the waits in StompOff: 0.2 + 0.4 + 0.6 + 2.8.
constexpr double stompCooldown = 4.0;
// The camera's shake when the shock wave leaves.
constexpr double shakeSeconds = 3.0;
constexpr float shakeStrength = 1.0f;
constexpr int shakeVibrato = 10;
constexpr float shakeRandomness = 90.0f;
// The spell's flame is a short burst.
constexpr double spellFireLife = 2.0;

// The damage colliders are the sphere colliders on the foot and horn objects.
void switchPowerSphere(const platform::ObjectRef& holder, bool enabled) {
    platform::SceneObject* o = holder.get();
    if (!o) return;
    if (auto* sphere = o->getComponent<platform::SphereCollider>())
        sphere->setEnabled(enabled);
    else
        platform::log::warning(o->path(), " has no sphere collider to switch");
}

void showPowerObject(const platform::ObjectRef& ref, bool shown) {
    if (platform::SceneObject* o = ref.get()) o->setActive(shown);
}

void setPowerButton(const platform::Ref<platform::Button>& button, bool interactable) {
    if (platform::Button* b = button.get()) b->interactable = interactable;
}
} // namespace

// Keeps raised_ in step with the bools that are up, so onDisabled knows which ones to lower. The
// name is recorded even when there is no animator.
void playerFireEfectSc::setAnim(const char* parameter, bool value) {
    if (value)
        raised_.insert(parameter);
    else
        raised_.erase(parameter);
    if (platform::AnimationController* anim = playerAnim.get()) anim->setBool(parameter, value);
}

void playerFireEfectSc::play(const platform::Ref<platform::AudioSource>& sound) const {
    if (Preferences::Instance().Sound() == 2) return;
    if (platform::AudioSource* source = sound.get()) source->play();
}

// fieldName serves only the warnings. The effect takes the position and rotation of spawnPos at
// the moment of the call.
void playerFireEfectSc::spawn(const platform::TemplateRef& effect, const char* fieldName, double life) const {
    const platform::SceneObject* at = spawnPos.get();
    if (!at) {
        platform::log::warning(object().path(), ": playerFireEfectSc has no spawnPos for ", fieldName);
        return;
    }
    if (effect.empty()) {
        platform::log::warning(object().path(), ": playerFireEfectSc has no ", fieldName, " to spawn");
        return;
    }
    platform::ObjectPool::spawnAnywhere(effect, at->position(), at->rotation(), life);
}

// Both gauges fill over the whole cooldown; a tween already filling a gauge gives way to the new one.
void playerFireEfectSc::startCooldown(double seconds) {
    // The old tweens go before new ones start, so two never drive the same gauge.
    kickGauge_.kill();
    stompGauge_.kill();
    if (platform::Image* gauge = kickFilling.get())
        kickGauge_ = platform::Tweens::fillAmount(*gauge, 1, seconds);
    if (platform::Image* gauge = StompFilling.get())
        stompGauge_ = platform::Tweens::fillAmount(*gauge, 1, seconds);
}

// The gauges' tweens live on the canvas, beyond this form: stop them, or they would fill an emptied gauge.
void playerFireEfectSc::endCooldown() {
    kickGauge_.kill();
    stompGauge_.kill();
    if (platform::Image* gauge = kickFilling.get()) gauge->setFillAmount(0);
    if (platform::Image* gauge = StompFilling.get()) gauge->setFillAmount(0);
    setPowerButton(kickBtn, true);
    setPowerButton(StompBtn, true);
}

void playerFireEfectSc::Kick() {
    // A call while the form is hidden must not lock the buttons or leave a collider on, so it
    // returns before changing anything.
    if (!object().activeInHierarchy()) return;
    showPowerObject(KickEffect, true);
    // Both buttons are locked because the cooldown is shared; endCooldown unlocks them, or
    // onDisabled if the form goes first.
    setPowerButton(kickBtn, false);
    setPowerButton(StompBtn, false);
    setAnim("kick", true);
    switchPowerSphere(footCollider, true);
    startSequence(kickOff());
}

void playerFireEfectSc::Stomp() {
    if (!object().activeInHierarchy()) return;
    play(stompSound);
    setPowerButton(kickBtn, false);
    setPowerButton(StompBtn, false);
    setAnim("stomp", true);
    startSequence(StompOff());
}

void playerFireEfectSc::SpeelFire() {
    if (!object().activeInHierarchy()) return;
    setAnim("spell", true);
    // No button is locked and no gauge starts here, so the spell can be cast during a kick's or
    // stomp's cooldown.
    startSequence(speffOff());
}

void playerFireEfectSc::DeetKick() {
    if (!object().activeInHierarchy()) return;
    play(deerKickSound);
    // Uses the same animator bool and foot collider as Kick, but without the effect, the button
    // lock or the cooldown.
    setAnim("kick", true);
    switchPowerSphere(footCollider, true);
    startSequence(DeerkickOff());
}

void playerFireEfectSc::DeerHIt() {
    if (!object().activeInHierarchy()) return;
    setAnim("hit", true);
    startSequence(HitOff());
}

platform::Sequence playerFireEfectSc::kickOff() {
    startCooldown(kickCooldown);
    co_await platform::waitSeconds(0.2);
    setAnim("kick", false);
    co_await platform::waitSeconds(1.0);
    // The foot has been live since the press, 1.2 s in all; the remaining 3.8 s are only cooldown.
    switchPowerSphere(footCollider, false);
    showPowerObject(KickEffect, false);
    co_await platform::waitSeconds(3.8);
    endCooldown();
}

platform::Sequence playerFireEfectSc::StompOff() {
    startCooldown(stompCooldown);
    co_await platform::waitSeconds(0.2);
    setAnim("stomp", false);
    co_await platform::waitSeconds(0.4);
    // The shake and the shock wave start together, 0.6 s after the press.
    if (platform::SceneObject* camera = playerCamera.get())
        platform::Tweens::shake(*camera, shakeSeconds, shakeStrength, shakeVibrato, shakeRandomness, false,
                                true);
    spawn(stompFire, "stompFire", 0); // the shock wave removes itself
    co_await platform::waitSeconds(0.6);
    // The window opens 1.2 s after the press and closes at 4.0 s, together with the cooldown.
    stomp = true;
    // Marks this instance as the one that raised the shared flag, so that onDisabled does not
    // clear a stomp opened by another form.
    openedStompWindow_ = true;
    co_await platform::waitSeconds(2.8);
    stomp = false;
    openedStompWindow_ = false;
    endCooldown();
}

platform::Sequence playerFireEfectSc::speffOff() {
    co_await platform::waitSeconds(0.2);
    setAnim("spell", false);
    co_await platform::waitSeconds(1.2);
    // The flame appears 1.4 s after the press, at wherever spawnPos is by then.
    spawn(fire, "fire", spellFireLife);
}

platform::Sequence playerFireEfectSc::DeerkickOff() {
    co_await platform::waitSeconds(0.2);
    setAnim("kick", false);
    co_await platform::waitSeconds(1.5);
    // Here the foot stays live for 1.7 s, longer than in kickOff.
    switchPowerSphere(footCollider, false);
}

platform::Sequence playerFireEfectSc::HitOff() {
    co_await platform::waitSeconds(0.2);
    // Unlike the foot in a kick, the horn goes live only after the first wait: from 0.2 s to 0.7 s
    // after the call.
    switchPowerSphere(HornCollider, true);
    setAnim("hit", false);
    co_await platform::waitSeconds(0.5);
    switchPowerSphere(HornCollider, false);
}

void playerFireEfectSc::onFrame() {
    platform::SceneObject* spun = turtle.get();
    if (!spun || !stomp) return;
    // speed is in degrees per second for each axis: 90 over a frame of 0.02 s turns by 1.8
    // degrees.
    const glm::vec3 turn = speed * static_cast<float>(platform::Time::delta());
    // Multiplying on the right turns the object about its own axes, from the rotation it already
    // has.
    spun->setLocalRotation(spun->localRotation() * glm::quat(glm::radians(turn)));
}

void playerFireEfectSc::onDisabled() {
    // Comes first, so no sequence can resume and switch something on again after the clean-up
    // below.
    stopAllSequences();
    kickGauge_.kill();
    stompGauge_.kill();
    // A locked button is the sign that a cooldown was running. Its sequence has just been stopped,
    // so endCooldown will not be reached and the button would stay locked.
    if (platform::Button* b = kickBtn.get(); b && !b->interactable) {
        b->interactable = true;
        if (platform::Image* gauge = kickFilling.get()) gauge->setFillAmount(0);
    }
    if (platform::Button* b = StompBtn.get(); b && !b->interactable) {
        if (platform::Image* gauge = StompFilling.get()) gauge->setFillAmount(0);
        b->interactable = true;
    }
    // A power cut short leaves nothing live behind: the form comes back without a damaging foot or horn,
    // without the kick's effect, and the other forms' deer stop spinning for a stomp that ended here.
    switchPowerSphere(footCollider, false);
    switchPowerSphere(HornCollider, false);
    showPowerObject(KickEffect, false);
    // Works on a copy because setAnim erases each name from raised_, which would invalidate the
    // iterator of a loop over the set itself.
    const std::set<std::string> raised = raised_;
    for (const std::string& parameter : raised)
        setAnim(parameter.c_str(), false);
    if (openedStompWindow_) {
        stomp = false;
        openedStompWindow_ = false;
    }
}
