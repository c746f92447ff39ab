/*
 * Sets the enabled state of the audio source on its own object each time it is enabled, so a
 * changed sound setting is picked up at the next enable.
 */
#include "avatar/nosSoundOnOff.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(nosSoundOnOff, platform::Component) {}

void nosSoundOnOff::onEnabled() {
    auto* hiss = object().getComponent<platform::AudioSource>();
    if (!hiss) {
        platform::log::warning(object().path(), ":nosSoundOnOff: no audio source");
        return;
    }
    // A setting of 2 means sound off, as in the other sound code.
    const bool soundOff = Preferences::Instance().Sound() == 2;
    if (!soundOff)
        hiss->setEnabled(true);
    else if (hiss->enabled())
        hiss->setEnabled(false);
}
