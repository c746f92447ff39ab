/*
 * Plays the deer's footsteps and running sound through named operations. A footstep is two sounds:
 * the source in ass at once, then the deerfoot2sound object, switched on and off by a timed
 * sequence. Running uses ass2 in the same way without the echo. Starting a sound checks the sound
 * setting, while stopping one does not, so a sound can be stopped after the setting has changed.
 */
#include "avatar/DamageManagerTurtle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/weapons/PooledObject.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(DamageManagerTurtle, WalkingFormHealth) {
    type.field("Effect", &DamageManagerTurtle::Effect)
        .field("HP", &DamageManagerTurtle::HP)
        .field("objPool", &DamageManagerTurtle::objPool)
        .field("HpBar", &DamageManagerTurtle::HpBar)
        .field("tempHp", &DamageManagerTurtle::tempHp)
        .field("origionalRunValue", &DamageManagerTurtle::origionalRunValue)
        .field("boostFill", &DamageManagerTurtle::boostFill)
        .field("boostParent", &DamageManagerTurtle::boostParent)
        .field("boostTime", &DamageManagerTurtle::boostTime)
        .field("voltageParticles", &DamageManagerTurtle::voltageParticles)
        .field("boostChk", &DamageManagerTurtle::boostChk)
        .field("powerSound", &DamageManagerTurtle::powerSound)
        .field("deerfoot2sound", &DamageManagerTurtle::deerfoot2sound)
        .field("ass", &DamageManagerTurtle::ass)
        .field("ass2", &DamageManagerTurtle::ass2)
        .op("FootSound", &DamageManagerTurtle::FootSound)
        .op("FootSoundStop", &DamageManagerTurtle::FootSoundStop)
        .op("PlayRunSound", &DamageManagerTurtle::PlayRunSound)
        .op("StopRunSound", &DamageManagerTurtle::StopRunSound);
}

namespace deer_sounds {
bool deerSoundOff() {
    return Preferences::Instance().Sound() == 2;
}

// Disables the source as well as stopping it, which is why the play operations enable it first. A
// missing source is ignored.
void silence(platform::AudioSource* source) {
    if (!source) return;
    source->setEnabled(false);
    source->loop = false;
    source->stop();
}
} // namespace deer_sounds

using namespace deer_sounds;

void DamageManagerTurtle::onCreate() {
    WalkingFormHealth::onCreate();
    // Replaces whatever the registered field held with the source on this object; ass2 is not
    // looked up and keeps its set value.
    ass = object().getComponent<platform::AudioSource>();
}

void DamageManagerTurtle::FootSound() {
    if (deerSoundOff()) return;
    if (platform::AudioSource* step = ass.get()) {
        step->setEnabled(true);
        step->play();
    }
    // The echo starts even when ass is empty, as it uses an object of its own.
    startSequence(footEcho());
}

// The second hoof a moment later, on real time so it keeps its beat under any time scale.
platform::Sequence DamageManagerTurtle::footEcho() {
    // The echo is on from 0.25 to 0.407 real seconds after the step.
    co_await platform::waitRealSeconds(echoDelay);
    show(deerfoot2sound, true);
    co_await platform::waitRealSeconds(echoLength);
    show(deerfoot2sound, false);
}

void DamageManagerTurtle::FootSoundStop() {
    // Reaches the first hoof's source only; an echo already under way goes on to its own end.
    silence(ass.get());
}

void DamageManagerTurtle::PlayRunSound() {
    if (deerSoundOff()) return;
    // Enabling comes before play because StopRunSound leaves the source disabled.
    if (platform::AudioSource* run = ass2.get()) {
        run->setEnabled(true);
        run->play();
    }
}

void DamageManagerTurtle::StopRunSound() {
    silence(ass2.get());
}
