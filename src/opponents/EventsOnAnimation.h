#pragma once
// Events of the menu logo's animation: the hit, a buzz, the voice-over, and the menu's sound switch.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AudioSource;
}

class EventsOnAnimation : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> hitSound;
    platform::Ref<platform::AudioSource> VoiceOver;

    void LogoHitSound();
    void vibrate();
    void VoiceOverFun();
    void SoundEnable();
};
