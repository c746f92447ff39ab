#pragma once
// Plays clips from its object. `play` starts its own clip (again from the start, if it was playing);
// `playOnce` lays a one-off clip over whatever plays. A disabled source, or one on a hidden object, stops
// everything it plays. Every play is recorded in the event log, and the play state is the same whether or
// not a sound device is open; it runs on real time, so a paused game still finishes a sound.
//
// A sound object is a scene object with an AudioSource whose playOnEnable is set: showing the object plays
// its clip, hiding it stops it.
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {

class AudioSource : public Component {
  public:
    std::string clip;    // a name under content/audio, without ".wav"
    float volume = 1.0f; // 0 to 1
    float pitch = 1.0f;  // playback speed: a clip lasts its length divided by this
    bool loop = false;   // for its own clip; turning it off lets the current round finish
    bool playOnEnable = false;
    // Heard from where its object is, relative to the listener; else the same everywhere.
    bool spatial = false;

    // Its own clip or a one-off is still sounding.
    bool playing() const;
    void play();
    void playOnce(std::string clipName, float volumeScale = 1.0f);
    void stop();

    void onEnabled() override;
    void onDisabled() override;

  private:
    void record(const std::string& clipName) const;
    VoiceId own_ = 0;
    std::vector<VoiceId> oneOffs_;
};

} // namespace platform
