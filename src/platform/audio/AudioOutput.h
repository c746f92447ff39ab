#pragma once
// Where the audio service's voices are heard: the sound device in windowed runs. Headless runs have none,
// and the service keeps its play state the same without one. Positions are world positions of the engine
// (+X right, +Y up, +Z forward).
#include <glm/vec3.hpp>

#include <cstdint>

namespace platform {

struct AudioClip;

// Names one playing clip; 0 names none.
using VoiceId = std::uint64_t;

struct VoiceMix {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false; // false: heard the same wherever the listener is
    glm::vec3 position{0.0f};
};

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void start(VoiceId voice, const AudioClip& clip, const VoiceMix& mix) = 0;
    virtual void update(VoiceId voice, const VoiceMix& mix) = 0;
    // Cuts the voice off at once.
    virtual void stop(VoiceId voice) = 0;
    // Its time is up: whatever the device still holds of it plays out.
    virtual void finish(VoiceId voice) = 0;
    virtual void setListener(const ListenerPose& pose) = 0;
};

} // namespace platform
