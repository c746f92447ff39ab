#pragma once
// Plays clips from its object. Every play is recorded in the event log; the play state is kept the same
// whether or not a sound device is open.
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnEnable = false;

    bool playing() const { return playing_; }
    void play();
    void playOnce(std::string clipName, float volumeScale);
    void stop();

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void started(const std::string& clipName, bool looping);
    bool playing_ = false;
    bool looping_ = false;
    double endsAt_ = 0;
};

} // namespace platform
