/*
 * Each operation plays one source and then sets a flag: forward for leaving the robot form,
 * reverse for returning to it. All four first ask played(), which looks at both flags, so the
 * first call shuts out the others until onStart clears them.
 */
#include "avatar/transformSoundEvent.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(transformSoundEvent, platform::Component) {
    type.field("forward", &transformSoundEvent::forward)
        .field("reverse", &transformSoundEvent::reverse)
        .field("rbTotur", &transformSoundEvent::rbTotur)
        .field("turTorb", &transformSoundEvent::turTorb)
        .field("rbTocar", &transformSoundEvent::rbTocar)
        .field("carTorb", &transformSoundEvent::carTorb)
        .op("rbToTurtle", &transformSoundEvent::rbToTurtle)
        .op("turToRobot", &transformSoundEvent::turToRobot)
        .op("rbToCarFun", &transformSoundEvent::rbToCarFun)
        .op("CarToRobot", &transformSoundEvent::CarToRobot);
}

namespace {
// The transformation's own sound: it plays whatever the sound setting says.
void playTransformSound(const platform::Ref<platform::AudioSource>& source) {
    if (platform::AudioSource* s = source.get()) s->play();
}
} // namespace

void transformSoundEvent::onStart() {
    // Both flags are reflected fields, so this also overrides values that were set on them before
    // the start.
    forward = false;
    reverse = false;
}

void transformSoundEvent::rbToTurtle() {
    if (played()) return;
    playTransformSound(rbTotur);
    // The flag is set even when the source is empty, so a missing sound still uses up the model's
    // one turn.
    forward = true;
}

void transformSoundEvent::rbToCarFun() {
    if (played()) return;
    playTransformSound(rbTocar);
    forward = true;
}

void transformSoundEvent::turToRobot() {
    if (played()) return;
    playTransformSound(turTorb);
    reverse = true;
}

void transformSoundEvent::CarToRobot() {
    if (played()) return;
    playTransformSound(carTorb);
    reverse = true;
}
