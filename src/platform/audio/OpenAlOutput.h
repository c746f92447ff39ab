#pragma once
// The sound device, through OpenAL Soft: one device source per voice, one device buffer per clip.
#include "platform/audio/AudioOutput.h"

#include <memory>

namespace platform {

class OpenAlOutput : public AudioOutput {
  public:
    // nullptr, with a warning, when no sound device can be opened.
    static std::unique_ptr<OpenAlOutput> open();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void start(VoiceId voice, const AudioClip& clip, const VoiceMix& mix) override;
    void update(VoiceId voice, const VoiceMix& mix) override;
    void stop(VoiceId voice) override;
    void finish(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override;

  private:
    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

} // namespace platform
