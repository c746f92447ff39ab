/*
 * Four coroutines carry the avatar between forms, each in two halves around one wait. The first
 * half hides the old controls and form, then places and triggers the transformation model; the
 * second hides the model, places the new form by the hidden old one and hands over minimap, camera
 * and controls. Robot and deer share the rig in rbCamera, which is retargeted between them, while
 * the car has its own camera. Scene references are resolved again after the wait, and empty ones
 * are skipped, so a switch goes on without a missing part.
 */
#include "avatar/switchPlayerSc.h"

#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/camera/SmoothFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapController.h"
#include "progress/Preferences.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

platform::Ref<switchPlayerSc> switchPlayerSc::instance;

DECLARE_COMPONENT(switchPlayerSc, platform::Component) {
    type.field("Robot", &switchPlayerSc::Robot)
        .field("rbCamera", &switchPlayerSc::rbCamera)
        .field("rbControls", &switchPlayerSc::rbControls)
        .field("Turtle", &switchPlayerSc::Turtle)
        .field("turControls", &switchPlayerSc::turControls)
        .field("Car", &switchPlayerSc::Car)
        .field("carCmera", &switchPlayerSc::carCmera)
        .field("carControls", &switchPlayerSc::carControls)
        .field("RobotsToturtle", &switchPlayerSc::RobotsToturtle)
        .field("RobotToCar", &switchPlayerSc::RobotToCar)
        .field("rbToturSound", &switchPlayerSc::rbToturSound)
        .field("turTorbSound", &switchPlayerSc::turTorbSound)
        .field("rbTocarSound", &switchPlayerSc::rbTocarSound)
        .field("carTorbSound", &switchPlayerSc::carTorbSound)
        .staticField("instance", &switchPlayerSc::instance)
        .op("rbToCAr", &switchPlayerSc::rbToCAr)
        .op("carToRb", &switchPlayerSc::carToRb)
        .op("rbToTurtle", &switchPlayerSc::rbToTurtle)
        .op("turToRb", &switchPlayerSc::turToRb);
}

namespace {
using platform::ObjectRef;
using platform::SceneObject;

void show(const ObjectRef& ref, bool shown) {
    if (SceneObject* o = ref.get()) o->setActive(shown);
}

// A rotation about the vertical only, by the yaw of `rotation`: a form leaving a slope stands upright.
glm::quat headingOf(glm::quat rotation) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // When the form points almost straight up or down, its forward axis has no usable horizontal
    // part, so its up axis gives the heading instead. Facing down, forward.y is -1 and up is taken
    // as it is; facing up, forward.y is 1 and the sign is flipped, because up then points
    // backwards.
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f)
        forward = rotation * glm::vec3(0, 1, 0) * -forward.y;
    // The angle is measured from +z towards +x: a forward of (0, 0, 1) gives no turn and (1, 0, 0)
    // a quarter turn. The y part is not used, which is what drops the slope.
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

void trigger(SceneObject* model, const char* name) {
    if (!model) return;
    if (auto* animation = model->getComponentInChildren<platform::AnimationController>(true))
        animation->setTrigger(name);
    else
        platform::log::warning(model->path(), " has no animation controller to play \"", name, "\"");
}

// Searches root by root and stops at the first match, so with several components of the type the
// order of the roots decides.
template <class T> T* firstInScene() {
    for (SceneObject* root : platform::Engine::current().roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}
} // namespace

// A negative id, an id past the end and an empty slot all end in the same warning and a null
// result, which callers must allow for. With four entries only ids 0 to 3 can find a model.
SceneObject* switchPlayerSc::modelOf(const std::vector<ObjectRef>& models, const char* arrayName) const {
    const int id = Preferences::Instance().CarId();
    if (id >= 0 && static_cast<std::size_t>(id) < models.size())
        if (SceneObject* model = models[static_cast<std::size_t>(id)].get()) return model;
    platform::log::warning(arrayName, " has no transformation model for robot ", id, " (", models.size(),
                           " entries): the switch runs without one");
    return nullptr;
}

platform::OrbitCamera* switchPlayerSc::orbitCamera() const {
    SceneObject* rig = rbCamera.get();
    return rig ? rig->getComponentInChildren<platform::OrbitCamera>(true) : nullptr;
}

platform::SmoothFollow* switchPlayerSc::smoothFollow() const {
    SceneObject* rig = rbCamera.get();
    return rig ? rig->getComponentInChildren<platform::SmoothFollow>(true) : nullptr;
}

void switchPlayerSc::play(const platform::Ref<platform::AudioSource>& sound) const {
    // A sound setting of 2 keeps the switch silent; any other value lets the source play.
    if (Preferences::Instance().Sound() == 2) return;
    if (platform::AudioSource* s = sound.get()) s->play();
}

void switchPlayerSc::pointMinimapAt(const ObjectRef& form) const {
    if (auto* minimap = firstInScene<platform::MinimapController>()) minimap->setPlayer(form);
}

void switchPlayerSc::followCamTarget(const ObjectRef& form) const {
    platform::SmoothFollow* follow = smoothFollow();
    SceneObject* f = form.get();
    if (!follow || !f) return;
    // The camera follows this child rather than the form itself. If the child is missing, the
    // previous target stays in place.
    if (SceneObject* target = f->findChild("camTarget"))
        follow->target = ObjectRef(target);
    else
        platform::log::warning(f->path(), " has no \"camTarget\" child for the camera to follow");
}

// Sets only whom the minimap and the rig follow; camera distance and the visibility of forms and
// controls are left to the caller.
void switchPlayerSc::startIn(const ObjectRef& form) {
    pointMinimapAt(form);
    if (form != Robot && form != Turtle) return;
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->mainTarget = form;
    followCamTarget(form);
}

platform::Sequence switchPlayerSc::robotToCar() {
    // The controls go first and come back as the very last step, so the player has no buttons to
    // start another switch with during the wait.
    show(rbControls, false);
    show(Robot, false);
    SceneObject* model = modelOf(RobotToCar, "RobotToCar");
    if (model) model->setActive(true);
    play(rbTocarSound);
    const SceneObject* robot = Robot.get();
    if (model && robot) {
        // The robot is already hidden, but its position and rotation can still be read, so the
        // model appears exactly where it stood.
        model->setPosition(robot->position());
        model->setRotation(robot->rotation());
    }
    trigger(model, "car");
    // The distance changes before the wait, from 6 to 10, because the shared rig stays on until
    // the model has finished.
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->defaultDistance = carDistance;
    // The handle, not the raw pointer, is carried across the wait; show resolves it again and does
    // nothing if it comes back empty.
    const ObjectRef modelRef(model);
    co_await platform::waitSeconds(carMorphSeconds);
    show(rbCamera, false);
    show(modelRef, false);
    if (SceneObject* car = Car.get()) {
        if (const SceneObject* r = Robot.get()) {
            // The car is placed before it is switched on, so it does not start from its old spot.
            // A robot at height 2.0 puts the car at 3.5. It takes the robot's full rotation, where
            // the way back keeps only the heading.
            car->setPosition(r->position() + glm::vec3(0, carRaise, 0));
            car->setRotation(r->rotation());
        }
        car->setActive(true);
    }
    pointMinimapAt(Car);
    show(carCmera, true);
    show(carControls, true);
}

platform::Sequence switchPlayerSc::carToRobot() {
    show(carControls, false);
    show(Car, false);
    SceneObject* model = modelOf(RobotToCar, "RobotToCar");
    if (model) model->setActive(true);
    play(carTorbSound);
    const SceneObject* car = Car.get();
    if (model && car) {
        // Only the model is lowered: for a car at height 3.0 it stands at 2.2, while the robot
        // that replaces it is put at the car's own 3.0.
        model->setPosition(car->position() - glm::vec3(0, carLower, 0));
        model->setRotation(car->rotation());
    }
    trigger(model, "robot");
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->defaultDistance = robotDistance;
    const ObjectRef modelRef(model);
    co_await platform::waitSeconds(carMorphSeconds);
    show(modelRef, false);
    if (SceneObject* robot = Robot.get()) {
        if (const SceneObject* c = Car.get()) {
            robot->setPosition(c->position());
            // The car may be tilted or rolled when it is left; headingOf keeps its direction and
            // stands the robot upright.
            robot->setRotation(headingOf(c->rotation()));
        }
        robot->setActive(true);
    }
    pointMinimapAt(Robot);
    // The follow target is set while the rig is still hidden, so the rig is already aimed at the
    // robot when it is shown below.
    followCamTarget(Robot);
    // Repeats the first step, so the car's controls are off even if something switched them on
    // during the wait.
    show(carControls, false);
    show(carCmera, false);
    show(rbCamera, true);
    show(rbControls, true);
}

platform::Sequence switchPlayerSc::robotToTurtle() {
    show(rbControls, false);
    show(Robot, false);
    SceneObject* model = modelOf(RobotsToturtle, "RobotsToturtle");
    if (model) model->setActive(true);
    play(rbToturSound);
    const SceneObject* robot = Robot.get();
    if (model && robot) {
        model->setPosition(robot->position());
        model->setRotation(robot->rotation());
    }
    trigger(model, "turtle");
    const ObjectRef modelRef(model);
    co_await platform::waitSeconds(deerMorphSeconds);
    show(modelRef, false);
    // No wait lies between showing the deer and placing it a few lines below, so both happen in
    // the same step of the coroutine.
    show(Turtle, true);
    pointMinimapAt(Turtle);
    if (SceneObject* deer = Turtle.get())
        if (const SceneObject* r = Robot.get()) {
            deer->setPosition(r->position());
            // The model copied the robot's full rotation, but the deer takes only its heading.
            deer->setRotation(headingOf(r->rotation()));
        }
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->mainTarget = Turtle;
    followCamTarget(Turtle);
    show(turControls, true);
    // Here the distance changes after the morph, from 6 to 8, whereas the car switches set it
    // before their wait.
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->defaultDistance = deerDistance;
}

platform::Sequence switchPlayerSc::turtleToRobot() {
    show(turControls, false);
    show(Turtle, false);
    SceneObject* model = modelOf(RobotsToturtle, "RobotsToturtle");
    if (model) model->setActive(true);
    play(turTorbSound);
    const SceneObject* deer = Turtle.get();
    if (model && deer) {
        model->setPosition(deer->position());
        model->setRotation(deer->rotation());
    }
    trigger(model, "robot");
    const ObjectRef modelRef(model);
    co_await platform::waitSeconds(deerMorphSeconds);
    show(modelRef, false);
    show(Robot, true);
    pointMinimapAt(Robot);
    if (SceneObject* robot = Robot.get())
        if (const SceneObject* d = Turtle.get()) {
            // The deer was hidden in the first half and is read here only for where it stood.
            robot->setPosition(d->position());
            robot->setRotation(headingOf(d->rotation()));
        }
    // The rig stayed on through the whole switch, so changing both targets is enough and no camera
    // has to be shown or hidden.
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->mainTarget = Robot;
    followCamTarget(Robot);
    show(rbControls, true);
    if (platform::OrbitCamera* orbit = orbitCamera()) orbit->defaultDistance = robotDistance;
}
