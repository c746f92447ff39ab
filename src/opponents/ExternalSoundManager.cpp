/*
 * Says a random civilian line through the audio source on its own object. The two public
 * operations differ only in the clip list they pass to speak, which does the checks and plays the
 * clip. Callers reach the component through the static instance, set on creation and cleared on
 * destruction.
 */
#include "opponents/ExternalSoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

platform::Ref<ExternalSoundManager> ExternalSoundManager::instance;

DECLARE_COMPONENT(ExternalSoundManager, platform::Component) {
    type.staticField("instance", &ExternalSoundManager::instance)
        .field("CivillianMaleClips", &ExternalSoundManager::CivillianMaleClips)
        .field("CivillianFemaleClips", &ExternalSoundManager::CivillianFemaleClips)
        .op("PlayMaleCivillianSpeech", &ExternalSoundManager::PlayMaleCivillianSpeech)
        .op("PlayFemaleCivillianSpeech", &ExternalSoundManager::PlayFemaleCivillianSpeech);
}

void ExternalSoundManager::onCreate() {
    // The manager created last takes over the instance.
    instance = this;
    SFXPlayer = object().getComponent<platform::AudioSource>();
}

void ExternalSoundManager::onDestroy() {
    // Cleared only while it still points here, so an old manager going away doesn't wipe out the
    // one that replaced it.
    if (instance.get() == this) instance = {};
}

void ExternalSoundManager::PlayMaleCivillianSpeech() {
    speak(CivillianMaleClips, "CivillianMaleClips");
}

void ExternalSoundManager::PlayFemaleCivillianSpeech() {
    speak(CivillianFemaleClips, "CivillianFemaleClips");
}

void ExternalSoundManager::speak(const std::vector<std::string>& clips, const char* list) {
    // Drawn before the checks, so the random sequence of a run does not hang on the sound setting.
    const auto pick = static_cast<std::size_t>(platform::Random::range(0, 2));
    if (Preferences::Instance().Sound() == 2) return;
    platform::AudioSource* player = SFXPlayer.get();
    if (!player) {
        platform::log::warning(object().path(),
                               ":ExternalSoundManager: no audio source, the line is not said");
        return;
    }
    // The pick doesn't depend on the list's length: with a single clip, a pick of 1 is dropped
    // with a warning and not turned into clip 0.
    if (pick >= clips.size()) {
        platform::log::warning(object().path(), ":ExternalSoundManager: ", list, " has no clip ", pick,
                               ", the line is not said");
        return;
    }
    player->playOnce(clips[pick]);
}
