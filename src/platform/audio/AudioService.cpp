/*
 * Keeps a table of playing voices and advances it by elapsed real time, so a clip's end is decided
 * here and not by the device. Starting a sound adds a voice, frameStart moves the voices on and
 * drops those that are over, and frameEnd sends the listener's pose and the current mixes to the
 * output, if there is one. A separate list of enabled listeners decides where sound is heard from.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
[[maybe_unused]] const bool registered =
    registerService(60, [](Engine& e) { return std::make_unique<AudioService>(e); });

// The device cannot play backwards or stand still.
float usablePitch(float pitch) {
    // Infinity and NaN become 1, 0 becomes 0.01 and 40 becomes 16.
    return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 16.0f) : 1.0f;
}
} // namespace

AudioService::AudioService(Engine& engine) : engine_(engine) {
    if (!engine.options().headless && !Audio::silentBackendChosen()) output_ = OpenAlOutput::open();
}

AudioService::~AudioService() = default;

VoiceId AudioService::start(AudioSource& source, const std::string& clip, float volumeScale, bool ownClip) {
    const VoiceId id = nextVoice_++;
    Voice voice;
    voice.source = &source;
    voice.clip = engine_.require<platform::AudioClips>().find(clip);
    voice.volumeScale = volumeScale;
    voice.ownClip = ownClip;
    // A one-off never loops, even on a looping source.
    voice.loop = ownClip && source.loop;
    if (output_ && voice.clip)
        output_->start(id, *voice.clip, mix(voice, source, listenerObject() != nullptr));
    voices_.emplace(id, voice);
    return id;
}

void AudioService::stop(VoiceId id) {
    // Ids start at 1, so 0, like an id already dropped, erases nothing and never reaches the
    // device.
    if (voices_.erase(id) && output_) output_->stop(id);
}

void AudioService::frameStart() {
    const double elapsed = engine_.clock().realDelta();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const AudioSource* source = v.source.get();
        bool over = !source || !v.clip;
        if (!over) {
            // The source's loop flag may change while it plays: a loop turned off ends with its round.
            if (v.ownClip) v.loop = source->loop;
            // Uses the same clamped pitch the device gets, so both keep pace: at pitch 2 a
            // 3-second clip is over after 1.5 seconds.
            v.played += elapsed * usablePitch(source->pitch);
            const double length = v.clip->seconds();
            // Wrapping keeps the overshoot: 2.3 seconds into a 2-second loop becomes 0.3. For the
            // rest, the small tolerance stops rounding in the summed times from holding a voice
            // one frame longer.
            if (v.loop)
                v.played = std::fmod(v.played, length);
            else
                over = v.played >= length - 1e-9;
        }
        if (over) {
            if (output_) output_->finish(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceMix AudioService::mix(const Voice& voice, const AudioSource& source, bool withListener) const {
    VoiceMix m;
    // Only the lower end is held: volume 0.5 scaled by 3 gives 1.5.
    m.gain = std::max(0.0f, source.volume * voice.volumeScale);
    m.pitch = usablePitch(source.pitch);
    m.loop = voice.loop;
    // With nobody listening in the scene there is no "where": everything plays flat.
    m.spatial = source.spatial && withListener;
    m.position = source.object().position();
    return m;
}

void AudioService::frameEnd() {
    if (!output_) return;
    const SceneObject* heard = listenerObject();
    if (heard) output_->setListener({heard->position(), heard->forward(), heard->up()});
    for (const auto& [id, voice] : voices_)
        if (const AudioSource* source = voice.source.get())
            output_->update(id, mix(voice, *source, heard != nullptr));
}

void AudioService::listenerEnabled(const AudioListener& listener) {
    // Removing it first keeps one entry per listener and moves a re-enabled one to the end, where
    // the search begins.
    listenerDisabled(listener);
    listeners_.emplace_back(&listener);
}

void AudioService::listenerDisabled(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

const SceneObject* AudioService::listenerObject() const {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (const AudioListener* l = it->get()) return &l->object();
    const Camera* camera = Camera::main();
    return camera ? &camera->object() : nullptr;
}

} // namespace platform
