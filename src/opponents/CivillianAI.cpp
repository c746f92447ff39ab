#include "opponents/CivillianAI.h"

#include "opponents/ExternalSoundManager.h"
#include "opponents/pedestrainWalk.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

#include <array>

DECLARE_COMPONENT(CivillianAI, platform::Component) {
    type.field("Female", &CivillianAI::Female)
        .readOnly("played", &CivillianAI::canSpeak)
        .readOnly("walkingOnLater", &CivillianAI::walkingOnLater)
        .op("falsenavagent", &CivillianAI::falsenavagent);
}

namespace {
constexpr std::array<const char*, 4> civilianGestures{"Waving", "Yelling", "Angry", "Crying"};
constexpr double civilianSpeechPause = 5.0;
constexpr float civilianLeftSpeed = 0.6f;
// Long enough that the avatar is out of sight before the civilian sets off again.
constexpr double civilianWalkOnDelay = 18.0;

// Its trigger only: the body's own capsule meets the hit box too, later, and would make it react twice.
bool throughTrigger(const platform::Contact& contact) {
    return contact.hasTag("HitBox") && (!contact.ownCollider || contact.ownCollider->isTrigger());
}
} // namespace

void CivillianAI::onStart() {
    AnimationController = object().getComponent<platform::AnimationController>();
}

void CivillianAI::falsenavagent() {
    // The walk's own stop is not called (it would reset the speed it walks on with), so the figure is
    // told here that it stands.
    if (platform::AnimationController* anim = AnimationController.get()) {
        anim->setBool("move", false);
        anim->setBool("stop", true);
    }
    if (auto* agent = object().getComponent<platform::NavigationAgent>()) agent->setEnabled(false);
    if (auto* walk = object().getComponent<pedestrainWalk>()) walk->setEnabled(false);
}

void CivillianAI::setAgentSpeed(float speed) {
    if (auto* agent = object().getComponent<platform::NavigationAgent>()) agent->setSpeed(speed);
}

void CivillianAI::onTriggerEntry(const platform::Contact& contact) {
    if (!throughTrigger(contact)) return;
    // Back before the civilian set off: it stays for good again.
    stopSequence(walkOn_);
    if (platform::AnimationController* anim = AnimationController.get())
        anim->setTrigger(civilianGestures[static_cast<std::size_t>(
            platform::Random::range(0, static_cast<int>(civilianGestures.size())))]);
    falsenavagent();
    if (played) {
        if (ExternalSoundManager* voices = ExternalSoundManager::instance.get()) {
            if (Female)
                voices->PlayFemaleCivillianSpeech();
            else
                voices->PlayMaleCivillianSpeech();
        } else {
            platform::log::warning(object().path(), ":CivillianAI: no ExternalSoundManager, it says nothing");
        }
        startSequence(speechPause());
    }
    setAgentSpeed(0);
}

void CivillianAI::onTriggerExit(const platform::Contact& contact) {
    if (!throughTrigger(contact)) return;
    setAgentSpeed(civilianLeftSpeed);
    stopSequence(walkOn_);
    walkOn_ = startSequence(walkOnAgain());
}

platform::Sequence CivillianAI::speechPause() {
    played = false;
    co_await platform::waitSeconds(civilianSpeechPause);
    played = true;
}

platform::Sequence CivillianAI::walkOnAgain() {
    co_await platform::waitSeconds(civilianWalkOnDelay);
    auto* agent = object().getComponent<platform::NavigationAgent>();
    auto* walk = object().getComponent<pedestrainWalk>();
    if (agent) agent->setEnabled(true);
    if (walk) {
        walk->setEnabled(true);
        walk->Move();
    }
}
