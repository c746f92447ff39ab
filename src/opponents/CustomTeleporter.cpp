/*
 * Sends an object that stands on a trigger to another pad. Entry and exit keep the state of the
 * visit (the subject, whether it is inside, the countdown), and onFrame reads that state each
 * frame to decide when teleport runs. Pads signal each other through the public arrived flag: the
 * sender raises it on the destination, and the destination lowers it when that subject leaves.
 * While it is up, onFrame does nothing.
 */
#include "opponents/CustomTeleporter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact.h"
#include "progress/Preferences.h"

#include <utility>

DECLARE_COMPONENT(CustomTeleporter, platform::Component) {
    type.field("instantTeleport", &CustomTeleporter::instantTeleport)
        .field("randomTeleport", &CustomTeleporter::randomTeleport)
        .field("buttonTeleport", &CustomTeleporter::buttonTeleport)
        .field("buttonName", &CustomTeleporter::buttonName)
        .field("delayedTeleport", &CustomTeleporter::delayedTeleport)
        .field("teleportTime", &CustomTeleporter::teleportTime)
        .field("objectTag", &CustomTeleporter::objectTag)
        .field("destinationPad", &CustomTeleporter::destinationPad)
        .field("teleportationHeightOffset", &CustomTeleporter::teleportationHeightOffset)
        .readOnly("curTeleportTime", &CustomTeleporter::timeLeft)
        .readOnly("inside", &CustomTeleporter::isInside)
        .field("arrived", &CustomTeleporter::arrived)
        .readOnly("subject", &CustomTeleporter::currentSubject)
        .field("teleportSound", &CustomTeleporter::teleportSound)
        .field("teleportPadSound", &CustomTeleporter::teleportPadSound)
        .field("teleportPadOn", &CustomTeleporter::teleportPadOn);
}

void CustomTeleporter::onStart() {
    curTeleportTime = teleportTime;
}

// Entry and exit share this test, so an object that was ignored on the way in cannot end another's
// visit on the way out.
bool CustomTeleporter::accepts(const platform::Contact& contact) const {
    return objectTag.empty() || objectTag == contact.tag();
}

void CustomTeleporter::onTriggerEntry(const platform::Contact& contact) {
    if (!accepts(contact)) return;
    // One subject is held at a time, and a later accepted entry takes the place of the earlier
    // one.
    subject = contact.object;
    inside = true;
    warned = false;
    // A button pad drops the arrival mark on entry: the press itself keeps the subject from
    // bouncing back, so it can be sent on without stepping off first.
    if (buttonTeleport) arrived = false;
}

void CustomTeleporter::onTriggerExit(const platform::Contact& contact) {
    if (!accepts(contact)) return;
    inside = false;
    // Leaving early forfeits the time already waited. With a teleportTime of 3, stepping off after
    // 2 s means a full 3 s on the next visit.
    curTeleportTime = teleportTime;
    if (contact.object == subject.get()) arrived = false;
    subject = {};
}

void CustomTeleporter::onFrame() {
    if (!inside || arrived || !teleportPadOn) return;
    // If several modes are ticked the first one here wins: instant, then delayed, then button.
    if (instantTeleport) {
        teleport();
    } else if (delayedTeleport) {
        curTeleportTime -= static_cast<float>(platform::Time::delta());
        if (curTeleportTime <= 0.0f) {
            curTeleportTime = teleportTime;
            teleport();
        }
    } else if (buttonTeleport) {
        if (platform::Input::buttonDown(buttonName)) teleport();
    }
}

void CustomTeleporter::teleport() {
    if (destinationPad.empty()) {
        if (!std::exchange(warned, true))
            platform::log::warning(object().path(), ":CustomTeleporter: no destination pad");
        return;
    }
    // The upper bound of the range is left out, so three pads give 0, 1 or 2, which are all valid
    // indices. Without randomTeleport the first pad is used.
    const std::size_t index = randomTeleport
                                  ? static_cast<std::size_t>(platform::Engine::current().random().range(
                                        0, static_cast<int>(destinationPad.size())))
                                  : 0;
    platform::SceneObject* destination = destinationPad[index].get();
    if (!destination) {
        if (!std::exchange(warned, true))
            platform::log::warning(object().path(), ":CustomTeleporter: destinationPad[", index,
                                   "] is empty");
        return;
    }
    platform::SceneObject* moved = subject.get();
    if (!moved) return;
    // Told first, so the subject's entry into the destination's trigger finds it already arrived.
    if (auto* pad = destination->getComponent<CustomTeleporter>()) pad->arrived = true;
    moved->setPosition(destination->position() + glm::vec3(0.0f, teleportationHeightOffset, 0.0f));
    if (platform::AudioSource* sound = teleportSound.get(); sound && Preferences::Instance().Sound() != 2)
        sound->play();
}
