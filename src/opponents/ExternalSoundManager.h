#pragma once
// The civilians' voices, one per scene: every civilian asks this one for a line, so they all speak
// through the same source and a crowd never talks over itself with dozens of sources.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
}

class ExternalSoundManager : public platform::Component {
  public:
    static platform::Ref<ExternalSoundManager> instance;
    std::vector<std::string> CivillianMaleClips;   // clips of content/audio
    std::vector<std::string> CivillianFemaleClips; // clips of content/audio

    void PlayMaleCivillianSpeech();
    void PlayFemaleCivillianSpeech();

    void onCreate() override;
    void onDestroy() override;

  private:
    void speak(const std::vector<std::string>& clips, const char* list);

    platform::Ref<platform::AudioSource> SFXPlayer;
};
