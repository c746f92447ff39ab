#include "avatar/footSound.h"

#include "avatar/SoundObject.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(footSound, platform::Component) {
    type.field("deerSound", &footSound::deerSound);
}

void footSound::onEnabled() {
    loop_ = startSequence(callLoop());
}

void footSound::onDisabled() {
    // Hiding the object ends the loop anyway; switching the component off alone must too, or enabling it
    // again would run two calls side by side.
    stopSequence(loop_);
}

platform::Sequence footSound::callLoop() {
    for (;;) {
        co_await platform::waitSeconds(callInterval);
        sound_object::show(deerSound);
        co_await platform::waitSeconds(callLength);
        sound_object::hide(deerSound);
    }
}
