/*
 * The same show-then-hide pair as powerSoundplay, differing in the longer soundLength that its
 * coroutine waits before hiding the sound object.
 */
#include "avatar/powerSoundplay1.h"

#include "avatar/SoundObject.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(powerSoundplay1, platform::Component) {
    type.field("Sound", &powerSoundplay1::Sound).op("PlaySound", &powerSoundplay1::PlaySound);
}

void powerSoundplay1::PlaySound() {
    sound_object::show(Sound);
    startSequence(hideSound());
}

platform::Sequence powerSoundplay1::hideSound() {
    co_await platform::waitSeconds(soundLength);
    sound_object::hide(Sound);
}
