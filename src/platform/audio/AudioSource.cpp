#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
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
        .readOnly("playing", &AudioSource::playing)
        .op("play", &AudioSource::play)
        .op("playOnce", &AudioSource::playOnce)
        .op("stop", &AudioSource::stop);
}

void AudioSource::started(const std::string& clipName, bool looping) {
    Engine& engine = Engine::current();
    engine.events().record({{"kind", "sound"}, {"source", object().path()}, {"clip", clipName}});
    const double length = engine.audioClips().length(clipName) / std::max(0.01f, pitch);
    playing_ = true;
    looping_ = looping;
    // Sound runs on real time: a paused game still finishes a click.
    endsAt_ = engine.clock().realTime() + length;
}

void AudioSource::play() {
    if (clip.empty() || !activeAndEnabled()) return;
    started(clip, loop);
}

void AudioSource::playOnce(std::string clipName, float volumeScale) {
    (void)volumeScale;
    if (clipName.empty() || !activeAndEnabled()) return;
    if (playing_ && looping_) {
        Engine::current().events().record({{"kind", "sound"}, {"source", object().path()}, {"clip", clipName}});
        return; // a one-off over a looping clip leaves the loop playing
    }
    started(clipName, false);
}

void AudioSource::stop() { playing_ = false; }

void AudioSource::onEnabled() {
    if (playOnEnable) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onFrame() {
    if (playing_ && !looping_ && Engine::current().clock().realTime() >= endsAt_) playing_ = false;
}

} // namespace platform
