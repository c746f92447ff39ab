/*
 * Turns play requests into voices held by the audio service and remembers only their ids: one for
 * the component's own clip, a list for one-offs. Requests on an inactive source are dropped before
 * they are logged; those with a clip name are recorded first, then started if the service exists.
 * Whether anything still sounds is asked of the service each time, so an id may outlive its voice
 * here.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace platform {

DECLARE_COMPONENT(AudioSource, Component) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("spatial", &AudioSource::spatial)
        .readOnly("playing", &AudioSource::playing)
        .op("play", &AudioSource::play)
        .op("playOnce", &AudioSource::playOnce)
        .op("stop", &AudioSource::stop);
}

namespace {
// Null when no engine runs, so playing and stop can be called then without asking for a current
// engine.
AudioService* audio() {
    return Engine::running() ? Engine::current().service<AudioService>() : nullptr;
}
} // namespace

bool AudioSource::playing() const {
    const AudioService* service = audio();
    if (!service) return false;
    return service->playing(own_) ||
           std::any_of(oneOffs_.begin(), oneOffs_.end(), [&](VoiceId v) { return service->playing(v); });
}

void AudioSource::record(const std::string& clipName) const {
    Engine::current().events().record({{"kind", "sound"}, {"source", object().path()}, {"clip", clipName}});
}

void AudioSource::play() {
    if (!activeAndEnabled()) return;
    if (clip.empty()) {
        log::warning(object().path(), ":AudioSource has no clip to play");
        return;
    }
    record(clip);
    if (AudioService* service = audio()) {
        // The old voice goes first, so the source's own clip never overlaps itself; on a first
        // play the id is 0 and nothing is stopped.
        service->stop(own_);
        own_ = service->start(*this, clip, 1.0f, true);
    }
}

void AudioSource::playOnce(std::string clipName, float volumeScale) {
    if (!activeAndEnabled()) return;
    if (clipName.empty()) {
        log::warning(object().path(), ":AudioSource was asked to play an unnamed clip");
        return;
    }
    record(clipName);
    if (AudioService* service = audio()) {
        // Drops the ids of one-offs that have ended; otherwise the list would grow with each call
        // until stop.
        std::erase_if(oneOffs_, [&](VoiceId v) { return !service->playing(v); });
        oneOffs_.push_back(service->start(*this, clipName, volumeScale, false));
    }
}

void AudioSource::stop() {
    if (AudioService* service = audio()) {
        service->stop(own_);
        for (VoiceId v : oneOffs_)
            service->stop(v);
    }
    own_ = 0;
    oneOffs_.clear();
}

void AudioSource::onEnabled() {
    if (playOnEnable) play();
}

void AudioSource::onDisabled() {
    stop();
}

} // namespace platform
