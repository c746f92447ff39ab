/*
 * Runs a timed show as a chain of scheduled steps: onEnabled schedules startShow, which schedules
 * flip, which schedules showPlay. stage_ tells onFrame whether a press still has something to cut
 * short and whether the opening step has run yet. A press cancels what is pending and runs the
 * missing steps at once, while onDisabled cancels everything and undoes the show.
 */
#include "frontend/LiveMenuHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/PathFollower.h"
#include "progress/Preferences.h"

// startShow, flip and showPlay are scheduled and cancelled by these names, so a renamed step must
// change here and in the schedule and cancelScheduled calls alike.
DECLARE_COMPONENT(LiveMenuHandler, platform::Component) {
    type.field("delay", &LiveMenuHandler::delay)
        .field("robot", &LiveMenuHandler::robot)
        .field("obejctToEnable", &LiveMenuHandler::obejctToEnable)
        .field("objectsToDisable", &LiveMenuHandler::objectsToDisable)
        .field("selectionCam", &LiveMenuHandler::selectionCam)
        .field("robotPosition", &LiveMenuHandler::robotPosition)
        .field("playBtn", &LiveMenuHandler::playBtn)
        .field("flipSound", &LiveMenuHandler::flipSound)
        .op("startShow", &LiveMenuHandler::startShow)
        .op("flip", &LiveMenuHandler::flip)
        .op("showPlay", &LiveMenuHandler::showPlay)
        // Before the menu's keys act, so the key that ends the show finds Play already shown.
        .priority(-200); // the menu's focus runs at -100
}

namespace live_menu_handler {
platform::PathFollower* follower(const platform::ObjectRef& robot) {
    platform::SceneObject* o = robot.get();
    return o ? o->getComponent<platform::PathFollower>() : nullptr;
}
void setAll(const std::vector<platform::ObjectRef>& objects, bool active) {
    for (const platform::ObjectRef& ref : objects)
        if (platform::SceneObject* o = ref.get()) o->setActive(active);
}
} // namespace live_menu_handler

void LiveMenuHandler::onEnabled() {
    stage_ = Stage::Waiting;
    schedule("startShow", delay);
    if (platform::SceneObject* cam = selectionCam.get(); cam && cam->activeInHierarchy())
        cam->setActive(false);
}

// Jumps to the end of the show on the first press; once the stage is Done, presses are ignored.
void LiveMenuHandler::onFrame() {
    if (stage_ == Stage::Done || !platform::Input::anyPressed()) return;
    cancelScheduled("startShow");
    cancelScheduled("flip");
    if (stage_ == Stage::Waiting) {
        // The opening step cannot be skipped, because it shows the objects and saves the pose that
        // onDisabled puts back. It also schedules a new flip, hence the second cancel.
        startShow();
        cancelScheduled("flip");
    }
    // Pending if flip has already run; left in place, it would start the path a second time.
    cancelScheduled("showPlay");
    showPlay();
}

void LiveMenuHandler::startShow() {
    stage_ = Stage::Started;
    live_menu_handler::setAll(obejctToEnable, true);
    platform::SceneObject* model = robot.get();
    platform::SceneObject* pose = robotPosition.get();
    // Saves the pose before the robot walks off, so robotPosition must be a separate object that
    // does not move with it.
    if (model && pose) {
        pose->setPosition(model->position());
        pose->setRotation(model->rotation());
    }
    // With a delay of 3 s, the flip sound comes at 9.5 s and Play at 12 s.
    schedule("flip", 6.5);
}

void LiveMenuHandler::flip() {
    if (Preferences::Instance().Sound() != 2)
        if (platform::AudioSource* source = flipSound.get()) source->play();
    schedule("showPlay", 2.5);
}

void LiveMenuHandler::showPlay() {
    stage_ = Stage::Done;
    if (platform::SceneObject* button = playBtn.get()) button->setActive(true);
    if (platform::PathFollower* path = live_menu_handler::follower(robot)) {
        path->setEnabled(true);
        path->resume();
    }
}

// Puts the menu back for the next showing: Play hidden, selection camera on, robot at its saved
// pose and its path stopped.
void LiveMenuHandler::onDisabled() {
    // Scheduled steps outlive a hidden object: a show left half-way must not go on in the garage.
    cancelScheduled("startShow");
    cancelScheduled("flip");
    cancelScheduled("showPlay");
    stage_ = Stage::Done;
    if (platform::SceneObject* button = playBtn.get()) button->setActive(false);
    if (platform::SceneObject* cam = selectionCam.get()) cam->setActive(true);
    platform::SceneObject* model = robot.get();
    platform::SceneObject* pose = robotPosition.get();
    if (model && pose) {
        model->setPosition(pose->position());
        model->setRotation(pose->rotation());
    }
    if (platform::PathFollower* path = live_menu_handler::follower(robot)) {
        path->pause();
        path->setEnabled(false);
    }
    live_menu_handler::setAll(objectsToDisable, false);
}
