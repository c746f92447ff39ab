/*
 * PlaySound shows the sound object and returns at once, leaving a coroutine to hide it when the
 * sound's time is up.
 */
#include "avatar/powerSoundplay.h"

#include "avatar/SoundObject.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(powerSoundplay, platform::Component) {
    type.field("Sound", &powerSoundplay::Sound).op("PlaySound", &powerSoundplay::PlaySound);
}

void powerSoundplay::PlaySound() {
    sound_object::show(Sound);
    startSequence(hideSound());
}

platform::Sequence powerSoundplay::hideSound() {
    co_await platform::waitSeconds(soundLength);
    sound_object::hide(Sound);
}
