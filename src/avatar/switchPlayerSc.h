#pragma once
// The form switcher: moves the avatar between the robot, the car and the deer. Each switch hides the old
// form and its control set, plays the selected robot's transformation model in its place for a fixed time,
// then shows the new form there and hands it the camera, the minimap and its control set. There is no
// direct car-deer switch, and no lock: the hidden control set is what keeps a second switch from starting.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class AudioSource;
class OrbitCamera;
class SmoothFollow;
class SceneObject;
} // namespace platform

class switchPlayerSc : public platform::Component {
  public:
    static platform::Ref<switchPlayerSc> instance;

    // How long each transformation model plays, and where the orbit camera stands for each form.
    static constexpr double carMorphSeconds = 4.5;
    static constexpr double deerMorphSeconds = 5.5;
    static constexpr float carRaise = 1.5f; // the car is dropped onto the street from this height
    static constexpr float carLower = 0.8f; // the car's origin sits this far above the robot model's
    static constexpr float robotDistance = 6.0f, carDistance = 10.0f, deerDistance = 8.0f;

    platform::ObjectRef Robot, rbCamera, rbControls, Turtle, turControls, Car, carCmera, carControls;
    std::vector<platform::ObjectRef> RobotsToturtle, RobotToCar;
    platform::Ref<platform::AudioSource> rbToturSound, turTorbSound, rbTocarSound, carTorbSound;

    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance = {};
    }

    void rbToCAr() { startSequence(robotToCar()); }
    void carToRb() { startSequence(carToRobot()); }
    void rbToTurtle() { startSequence(robotToTurtle()); }
    void turToRb() { startSequence(turtleToRobot()); }

    // A level starting in a form (no switch): the minimap, and for the robot and the deer the shared camera
    // rig, follow it from now on.
    void startIn(const platform::ObjectRef& form);

    platform::Sequence robotToCar();
    platform::Sequence carToRobot();
    platform::Sequence robotToTurtle();
    platform::Sequence turtleToRobot();

  private:
    // The selected robot's entry of a model array; empty (warned) when the array has none for it.
    platform::SceneObject* modelOf(const std::vector<platform::ObjectRef>& models,
                                   const char* arrayName) const;
    platform::OrbitCamera* orbitCamera() const;
    platform::SmoothFollow* smoothFollow() const;
    void play(const platform::Ref<platform::AudioSource>& sound) const;
    void pointMinimapAt(const platform::ObjectRef& form) const;
    void followCamTarget(const platform::ObjectRef& form) const;
};
