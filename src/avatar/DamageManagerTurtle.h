#pragma once
// The deer form's health. Its boost raises the running speed only. The deer's footsteps and running sound
// are played from here by its animation's events.
#include "avatar/FormHealth.h"
#include "platform/core/Sequence.h"

class DamageManagerTurtle : public WalkingFormHealth {
  public:
    platform::ObjectRef deerfoot2sound;
    platform::Ref<platform::AudioSource> ass; // the first audio source of its own object
    platform::Ref<platform::AudioSource> ass2;

    static constexpr double echoDelay = 0.25, echoLength = 0.157; // real seconds

    void FootSound();
    void FootSoundStop();
    void PlayRunSound();
    void StopRunSound();

    void onCreate() override;

  private:
    platform::Sequence footEcho();
};
