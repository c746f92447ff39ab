/*
 * Plays an audio source each time the component is enabled, if weapon sounds are heard.
 */
#include "platform/weapons/EffectSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/WeaponSound.h"

namespace platform {

DECLARE_COMPONENT(EffectSound, Component) {
    type.field("source", &EffectSound::source).readOnly("played", &EffectSound::played);
}

void EffectSound::onEnabled() {
    AudioSource* s = source ? source.get() : object().getComponent<AudioSource>();
    // Returning here leaves the count untouched, so it holds plays actually requested.
    if (!s || !WeaponSound::heard()) return;
    s->play();
    ++played_;
}

} // namespace platform
