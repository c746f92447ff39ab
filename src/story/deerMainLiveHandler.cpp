/*
 * Plays an endless timed show from one sequence, started on enabling and stopped on disabling.
 * count is the index of the current turn and picks the matching entries of three parallel lists:
 * the plain robot, the robot-to-deer model and the robot-to-car model. Each turn shows these one
 * after another, with the sounds timed by the waits between them, and then moves count on.
 */
#include "story/deerMainLiveHandler.h"

#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Tweens.h"
#include "story/StoryCommon.h"

DECLARE_COMPONENT(deerMainLiveHandler, platform::Component) {
    type.field("count", &deerMainLiveHandler::count)
        .field("simpleRobots", &deerMainLiveHandler::simpleRobots)
        .field("robotTodeer", &deerMainLiveHandler::robotTodeer)
        .field("robotToCar", &deerMainLiveHandler::robotToCar)
        .field("robotPosition", &deerMainLiveHandler::robotPosition)
        .field("cameraPosition", &deerMainLiveHandler::cameraPosition)
        .field("selectionCamera", &deerMainLiveHandler::selectionCamera)
        .field("hitSound", &deerMainLiveHandler::hitSound)
        .field("robotToCars", &deerMainLiveHandler::robotToCars)
        .field("carToRobots", &deerMainLiveHandler::carToRobots)
        .field("robotToDeers", &deerMainLiveHandler::robotToDeers)
        .field("deerToRobots", &deerMainLiveHandler::deerToRobots)
        .field("livecars", &deerMainLiveHandler::livecars);
}

void deerMainLiveHandler::onEnabled() {
    count = 0;
    story::show(livecars, true);
    live_ = startSequence(mainLive());
}

// A turn can be cut off at any wait, so the models of all three lists are hidden, whichever was
// showing; the next enabling then begins with robot 0.
void deerMainLiveHandler::onDisabled() {
    count = 0;
    story::showAll(simpleRobots, false);
    story::showAll(robotTodeer, false);
    story::showAll(robotToCar, false);
    stopSequence(live_);
}

// count is checked against the given list, since the lists may differ in length: with count 2 and
// two deer models, the deer step is logged and skipped while the rest of the turn goes on.
platform::SceneObject* deerMainLiveHandler::entry(const std::vector<platform::ObjectRef>& list,
                                                  const char* name) const {
    if (count >= 0 && static_cast<std::size_t>(count) < list.size())
        if (platform::SceneObject* o = list[static_cast<std::size_t>(count)].get()) return o;
    platform::log::warning(object().path(), ":deerMainLiveHandler: no ", name, " ", count, " (", list.size(),
                           " in the list)");
    return nullptr;
}

// Reads the setting at each sound, so a change made during the show applies from the next one.
void deerMainLiveHandler::play(const platform::Ref<platform::AudioSource>& sound) const {
    if (story::soundOff()) return;
    if (platform::AudioSource* source = sound.get()) source->play();
}

platform::Sequence deerMainLiveHandler::mainLive() {
    // Each turn starts the next one, so the sequence never ends while the showcase is enabled.
    for (;;) {
        platform::SceneObject* robot = entry(simpleRobots, "robot");
        if (robot) {
            if (platform::SceneObject* at = robotPosition.get()) {
                // Placed before it is activated, so it appears already in position.
                robot->setPosition(at->position());
                robot->setRotation(at->rotation());
            }
            robot->setActive(true);
            if (auto* anim = robot->getComponentInChildren<platform::AnimationController>(true))
                anim->setTrigger("start");
        }
        platform::SceneObject* camera = selectionCamera.get();
        // Returns the camera to its mark each turn, so that every shake starts from the same pose.
        if (camera)
            if (platform::SceneObject* at = cameraPosition.get()) {
                camera->setPosition(at->position());
                camera->setRotation(at->rotation());
            }
        // One turn lasts 26.7 s of game time: the hit at 0.2, the deer model at 4.2, its return
        // sound at 10.7, the car model at 15.7, its return sound at 20.7, and the end at 26.7.
        co_await platform::waitSeconds(0.2);
        play(hitSound);
        if (camera) platform::Tweens::shake(*camera, 1.0, 1.0f, 10, 90, false, true);
        co_await platform::waitSeconds(4);
        if (robot) robot->setActive(false);
        if (platform::SceneObject* deer = entry(robotTodeer, "robot-to-deer model")) deer->setActive(true);
        play(robotToDeers);
        co_await platform::waitSeconds(6.5);
        play(deerToRobots);
        co_await platform::waitSeconds(5);
        play(robotToCars);
        if (platform::SceneObject* deer = entry(robotTodeer, "robot-to-deer model")) deer->setActive(false);
        if (platform::SceneObject* car = entry(robotToCar, "robot-to-car model")) car->setActive(true);
        co_await platform::waitSeconds(5);
        play(carToRobots);
        co_await platform::waitSeconds(6);
        if (platform::SceneObject* car = entry(robotToCar, "robot-to-car model")) car->setActive(false);
        // Only the robot list sets the length of the round: with 3 robots count goes 0, 1, 2, 0.
        // An empty list keeps it at 0.
        const int robots = static_cast<int>(simpleRobots.size());
        count = count + 1 < robots ? count + 1 : 0;
    }
}
