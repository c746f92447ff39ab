#pragma once
// Types a line of text once, one character per `displayDelay` seconds, with a tick per character.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
class Text;
} // namespace platform

class SingleCharactorDisplay : public platform::Component {
  public:
    platform::Ref<platform::Text> msgText;
    std::string textEnterd;
    std::vector<std::string> textSplit;      // one character each
    std::vector<std::string> splitToDisplay; // the characters revealed so far
    float displayDelay = 0.05f;
    bool isPrinting = false, stop = false;
    platform::Ref<platform::AudioSource> typeSound;
    std::string m;

    void onStart() override;
    void onFrame() override;

  private:
    platform::Sequence typing();
};
