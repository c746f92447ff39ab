/*
 * Starts one endless coroutine that waits before it shows the sound object, so the first shout
 * comes after a full interval.
 */
#include "avatar/playoyesound.h"

#include "avatar/SoundObject.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(playoyesound, platform::Component) {
    type.field("OyyeSound", &playoyesound::OyyeSound);
}

void playoyesound::onStart() {
    startSequence(shoutLoop());
}

platform::Sequence playoyesound::shoutLoop() {
    for (;;) {
        co_await platform::waitSeconds(shoutInterval);
        sound_object::show(OyyeSound);
    }
}
