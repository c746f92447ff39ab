#pragma once
// The voices of every audio source and the listener they are heard from. The play state lives here, on
// real time (a paused game still finishes its clicks), and is the same whether or not a sound device is
// open: the device only follows it.
#include "platform/audio/AudioOutput.h"
#include "platform/core/EngineService.h"
#include "platform/core/Handles.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AudioSource;
class AudioListener;

class AudioService : public EngineService {
  public:
    // Opens the sound device only for a windowed engine, and not after Audio::useSilentBackend().
    explicit AudioService(Engine& engine);
    ~AudioService() override;

    // Whether sounds reach a device: false headless, silenced, or when no device would open.
    bool audible() const { return output_ != nullptr; }

    // Starts a clip on the source: its volume times `volumeScale`, its pitch, and, for the source's own
    // clip (`ownClip`), its loop flag, all followed while it plays. A missing clip plays nothing and is over
    // by the next frame.
    VoiceId start(AudioSource& source, const std::string& clip, float volumeScale, bool ownClip);
    bool playing(VoiceId voice) const { return voices_.contains(voice); }
    void stop(VoiceId voice);
    std::size_t voiceCount() const { return voices_.size(); }

    void listenerEnabled(const AudioListener& listener);
    void listenerDisabled(const AudioListener& listener);
    // Where sounds are heard from: the audio listener enabled last, of those still enabled; else the main
    // camera's object; nullptr when there is neither, and every sound plays flat.
    const SceneObject* listenerObject() const;

    void frameStart() override;
    void frameEnd() override;

  private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr; // nullptr: a missing clip
        float volumeScale = 1.0f;
        bool ownClip = false;
        bool loop = false;
        double played = 0; // seconds into the clip, at pitch 1
    };
    VoiceMix mix(const Voice& voice, const AudioSource& source, bool withListener) const;

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_; // empty: silent
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextVoice_ = 1;
};

} // namespace platform
