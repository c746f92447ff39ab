#pragma once
// The TM complete panel's counting display: it counts the shown number up by 500 in ten steps, in real time.
// It only shows; the balance was paid already.
#include "platform/core/Component.h"

namespace platform {
class Text;
class AudioSource;
} // namespace platform

class CoinsCalculate : public platform::Component {
public:
    platform::Ref<platform::Text> achievedCoinsTM;
    platform::Ref<platform::AudioSource> otherSource;
    std::string coinSFX;

    void onEnabled() override;

private:
    platform::Sequence countUp();
};
