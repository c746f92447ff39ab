/*
 * Drives a simulated car through its controller and checks speed, heading, wheels, sound and
 * errors after a given number of physics steps. A test usually loads the fixture's flat scene,
 * waits a second for the springs, sets an input and lets time pass; steps are 0.02 s, so results
 * do not depend on the wall clock. Drive input comes from the controller's own methods or from the
 * static Input state, and it stays in force until it is changed. Tests of slopes, missing bodies
 * or bad fields write their own scene instead, and there the controller keeps its default top
 * speed.
 */
#include "VehicleFixture.h"

#include "app/Console.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using platform::Input;
using ::testing::HasSubstr;
using VehicleControllerTest = testing_support::VehicleTest;

TEST_F(VehicleControllerTest, StandsOnItsSpringsAndStaysPut) {
    load();
    seconds(3);
    EXPECT_EQ(controller().groundedWheels(), 4);
    EXPECT_NEAR(controller().speed(), 0.0f, 0.05f);
    // Held above the floor by the wheels, not lying on its box.
    EXPECT_GT(car().position().y, 0.5f);
    // The car is loaded at height 0.9, so a lower centre shows that it came down onto its springs.
    // The floor's top is at 0 and the box is 0.8 high, so a car lying on its box would have its
    // centre at 0.4, below the 0.5 asked for above.
    EXPECT_LT(car().position().y, 0.9f);
    EXPECT_GT(car().up().y, 0.999f);
}

TEST_F(VehicleControllerTest, LeftStandingOnASlopeItHoldsAndGasClimbsIt) {
    // A street climbing 10 degrees towards +Z, the car facing up it.
    scene("Hill", R"({"objects": [
      {"name": "Street", "rotation": [-10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [40, 1, 400]}}]},
      {"name": "Car", "position": [0, 1.4, 0], "rotation": [-10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 4.2]}}, {"type": "RigidBody", "fields": {"mass": 1200}},
        {"type": "VehicleController"}]}]})");
    start().loadSceneNow("Hill");
    settle();
    ASSERT_EQ(controller().groundedWheels(), 4);
    // Taken after settling, so that sinking onto the springs does not count as rolling down the
    // hill.
    const glm::vec3 parked = car().position();
    seconds(5);
    EXPECT_LT(glm::length(car().position() - parked), 0.05f);

    controller().holdGas();
    seconds(3);
    EXPECT_GT(controller().speed(), 5.0f);
    // On a 10 degree slope a rise of 2 takes about 11.5 of driving (2 / sin 10°), so the car
    // really climbs and does not just spin its wheels.
    EXPECT_GT(car().position().y, parked.y + 2.0f);
}

TEST_F(VehicleControllerTest, GasAcceleratesTowardTheTopSpeedAndReleasingItSlows) {
    load();
    settle();
    // The first argument steers and the second is the throttle, both from -1 to 1 here.
    controller().setDriveInput(0, 1);
    seconds(1);
    const float afterOne = controller().speed();
    EXPECT_GT(afterOne, 2.0f);
    seconds(1);
    EXPECT_GT(controller().speed(), afterOne + 2.0f);
    seconds(10);
    // The fixture sets the top speed to 20, so after 12 seconds of gas the speed must lie between
    // 18 and 20.1.
    EXPECT_GT(controller().speed(), 0.9f * maxSpeed);
    EXPECT_LE(controller().speed(), maxSpeed + 0.1f);
    // Straight ahead: it went along +Z and did not drift.
    EXPECT_GT(car().position().z, 100.0f);
    EXPECT_NEAR(car().position().x, 0.0f, 0.5f);

    const float top = controller().speed();
    controller().setDriveInput(0, 0);
    seconds(2);
    EXPECT_LT(controller().speed(), top - 1.0f);
    EXPECT_GT(controller().speed(), 0.0f); // rolls on, slowing
}

TEST_F(VehicleControllerTest, BrakeStopsTheCarThenReverses) {
    load();
    settle();
    controller().setDriveInput(0, 1);
    seconds(3);
    const float fast = controller().speed();
    ASSERT_GT(fast, 8.0f);

    controller().setDriveInput(0, -1);
    // -1 means not stopped yet and also ends the loop once it is replaced. The loop gives up after
    // 250 steps, which is 5 seconds.
    float stoppedAfter = -1;
    for (int step = 1; step <= 250 && stoppedAfter < 0; ++step) {
        steps(1);
        if (controller().speed() < 0.5f) stoppedAfter = step * 0.02f;
    }
    // Harder than coasting or the engine: stopped within fast / 4 m/s² at worst.
    ASSERT_GT(stoppedAfter, 0.0f);
    // From 12 m/s, for example, the car has to be below 0.5 m/s in less than 3 seconds. A car that
    // never stopped would leave -1, which would pass this comparison, so the assertion before it
    // is needed.
    EXPECT_LT(stoppedAfter, fast / 4.0f);

    // The brake is still held from before: once the car stands, the same input drives it
    // backwards. Reverse speed reads as negative, while maxReverseSpeed is a positive limit.
    seconds(4);
    EXPECT_LT(controller().speed(), -2.0f);
    EXPECT_GE(controller().speed(), -controller().maxReverseSpeed - 0.1f);

    // Gas while rolling backwards brakes first, then drives forward.
    controller().setDriveInput(0, 1);
    // Three seconds have to cover both the braking out of reverse and the start forward.
    seconds(3);
    EXPECT_GT(controller().speed(), 1.0f);
}

struct SteerCase {
    const char* name;
    float steer;
    float throttle;
    int turn; // sign of the heading's x after driving: +1 right, -1 left, 0 straight
};
// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes, so it has to stay in the same namespace as SteerCase.
void PrintTo(const SteerCase& c, std::ostream* out) {
    *out << c.name;
}

class Steering : public VehicleControllerTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TurnsTheHeadingOnlyWhileMoving) {
    const SteerCase& c = GetParam();
    load();
    settle();
    // Two seconds straight ahead build up speed before the wheel is turned. In the standstill case
    // the throttle is 0 throughout, so the steering acts on a car that does not roll.
    controller().setDriveInput(0, c.throttle);
    seconds(2);
    controller().setDriveInput(c.steer, c.throttle);
    seconds(1);
    const glm::vec3 heading = car().forward();
    if (c.turn == 0) {
        EXPECT_NEAR(heading.x, 0.0f, 0.01f);
    } else {
        // Multiplying by the sign lets one check serve both directions: a left turn with heading.x
        // at -0.5 gives 0.5. The limit of 0.3 is a turn of about 17 degrees.
        EXPECT_GT(heading.x * static_cast<float>(c.turn), 0.3f);
        // It turned, not slid: it travels the way it faces.
        const glm::vec3 flat = glm::normalize(glm::vec3(heading.x, 0, heading.z));
        EXPECT_GT(controller().speed(), 3.0f);
        // Both vectors have length 1, so their dot product is the cosine of the angle between
        // them; 0.9 allows about 26 degrees of slip.
        EXPECT_NEAR(glm::dot(flat, glm::normalize(car().getComponent<platform::RigidBody>()->velocity())),
                    1.0f, 0.1f);
    }
    EXPECT_GT(car().up().y, 0.95f);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Steering,
                         ::testing::Values(SteerCase{"RightAtSpeed", 1, 0.6f, 1},
                                           SteerCase{"LeftAtSpeed", -1, 0.6f, -1},
                                           SteerCase{"AtStandstill", 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleControllerTest, FullLockAtTopSpeedKeepsItOnItsWheels) {
    load();
    settle();
    controller().setDriveInput(0, 1);
    seconds(10);
    controller().setDriveInput(1, 1);
    // Each of the 250 steps (5 seconds) is checked, so a car that tips and falls back on its
    // wheels still fails. An up.y of 0.85 is a lean of about 32 degrees.
    for (int i = 0; i < 250; ++i) {
        steps(1);
        ASSERT_GT(car().up().y, 0.85f) << "after " << i << " steps of full lock";
    }
    EXPECT_EQ(controller().groundedWheels(), 4);
}

// Every way the gas is pressed: by code (the nitro), by the on-screen gas button, by the throttle axis.
struct GasCase {
    const char* name;
    // Gets the controller, though the two ways that go through Input ignore it and set static
    // state instead.
    std::function<void(platform::VehicleController&)> press;
    // What gasHeld() should answer: the throttle axis drives the car as well, but does not count
    // as gas being held.
    bool readsHeld;
};
void PrintTo(const GasCase& c, std::ostream* out) {
    *out << c.name;
}

class Gas : public VehicleControllerTest, public ::testing::WithParamInterface<GasCase> {};

TEST_P(Gas, PressingItDrivesAndGasHeldSaysWho) {
    load();
    settle();
    EXPECT_FALSE(controller().gasHeld());
    // Pressed once and not repeated: the hold, button or axis has to last through the two seconds
    // of driving below.
    GetParam().press(controller());
    steps(1);
    EXPECT_EQ(controller().gasHeld(), GetParam().readsHeld);
    seconds(2);
    EXPECT_GT(controller().speed(), 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Gas,
    ::testing::Values(GasCase{"HeldByCode", [](auto& c) { c.holdGas(); }, true},
                      GasCase{"OnScreenButton", [](auto&) { Input::setOnScreenButton("Gas", true); }, true},
                      GasCase{"ThrottleAxis", [](auto&) { Input::setAxis("Vertical", 1); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleControllerTest, ReleasedGasAndIgnoredInputStopDriving) {
    load();
    settle();
    controller().holdGas();
    seconds(1);
    controller().releaseGas();
    EXPECT_FALSE(controller().gasHeld());
    const float released = controller().speed();
    ASSERT_GT(released, 3.0f);

    // A car that takes no input ignores the player's buttons and axes, but code still drives it.
    controller().acceptsInput = false;
    // Both are set while input is off, and four seconds must show neither: the car slows by more
    // than 2 and its heading stays straight.
    Input::setOnScreenButton("Gas", true);
    Input::setAxis("Horizontal", 1);
    seconds(4);
    EXPECT_FALSE(controller().gasHeld());
    EXPECT_LT(controller().speed(), released - 2.0f);
    EXPECT_NEAR(car().forward().x, 0.0f, 0.01f);
    controller().holdGas();
    // No step runs between the hold and this check, so a hold by code has to show at once, even
    // with input off.
    EXPECT_TRUE(controller().gasHeld());

    // The brake button, held with acceptsInput back on, beats the gas held by code into reverse.
    controller().releaseGas();
    Input::setOnScreenButton("Gas", false);
    Input::setAxis("Horizontal", 0);
    controller().acceptsInput = true;
    Input::setOnScreenButton("Brake", true);
    seconds(3);
    EXPECT_LT(controller().speed(), -1.0f);
}

TEST_F(VehicleControllerTest, VisibleWheelsSpinWithTheCarAndTheFrontOnesSteer) {
    // One entry for each of the four wheel offsets; null stands for a wheel that has no visible
    // object.
    load(R"("wheels": ["/Car/WheelFL", "/Car/WheelFR", "/Car/WheelRL", null])");
    settle();
    platform::SceneObject& front = object("/Car/WheelFL");
    platform::SceneObject& rear = object("/Car/WheelRL");
    // Placed at their mounts, lowered by the springs, and still lying on their sides as the model has them.
    const glm::vec3 mount = car().transformPoint(controller().wheelOffsets[0]);
    // The offset is split along the car's own axes: nothing sideways, nothing lengthwise, and more
    // than 0.2 downwards.
    const glm::vec3 fromMount = front.position() - mount;
    EXPECT_NEAR(glm::dot(fromMount, car().right()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(fromMount, car().forward()), 0.0f, 1e-3f);
    EXPECT_LT(glm::dot(fromMount, car().up()), -0.2f);
    // The wheel is rolled 90 degrees about Z, so its up axis is its axle and points to the car's
    // left. Rolling leaves that axis alone, which is why up is used to check steering and forward
    // to check spin.
    EXPECT_NEAR(glm::dot(front.up(), car().right()), -1.0f, 1e-3f);

    // Steering right turns the front axles (sin 30 degrees at standstill), not the rear ones.
    controller().setDriveInput(1, 0);
    steps(2);
    // Turning right by 30 degrees swings the left-pointing axle towards the car's front, which
    // makes this dot product sin 30° = 0.5.
    EXPECT_NEAR(glm::dot(front.up(), car().forward()), 0.5f, 0.01f);
    EXPECT_NEAR(glm::dot(rear.up(), car().right()), -1.0f, 1e-3f);

    // Rolling forward turns the wheel by the distance over its radius, its top going forward (its own
    // forward tipping down).
    controller().setDriveInput(0, 0.3f);
    const float startZ = car().position().z;
    float travelled = 0;
    // Stops soon after 0.3, well before a quarter turn at about 0.55 (0.35 times half of pi), so
    // the sine below still grows with the angle.
    while (travelled < 0.3f) {
        steps(1);
        travelled = car().position().z - startZ;
    }
    // Arc length over radius gives radians: 0.3 / 0.35 is about 0.86, so the wheel's forward axis
    // should dip by about 0.76. The distance really travelled is used because the last step
    // overshoots 0.3.
    const float turned = travelled / 0.35f;
    EXPECT_NEAR(glm::dot(rear.forward(), car().up()), -std::sin(turned), 0.08f);
    EXPECT_NEAR(glm::dot(rear.up(), car().right()), -1.0f, 1e-3f);
}

TEST_F(VehicleControllerTest, EngineSoundLoopsInItsAudioGroupAndItsPitchFollowsTheSpeed) {
    load();
    steps(1);
    // The scene gives the car no such child, so the controller must have made it by the first
    // step.
    platform::SceneObject* group = car().findChild(platform::VehicleController::audioGroupName);
    ASSERT_NE(group, nullptr);
    platform::AudioSource* sound = group->getComponent<platform::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->clip, "car_engine_loop");
    EXPECT_TRUE(sound->loop);
    EXPECT_TRUE(sound->playing());
    settle();
    EXPECT_NEAR(sound->pitch, controller().idlePitch, 0.01f);

    controller().setDriveInput(0, 1);
    float last = sound->pitch;
    for (int second = 0; second < 4; ++second) {
        seconds(1);
        // A strict comparison: the car must still be gaining speed in the fourth second for the
        // pitch to rise again.
        EXPECT_GT(sound->pitch, last);
        last = sound->pitch;
    }
    seconds(8);
    EXPECT_GT(sound->pitch, 0.9f * controller().topPitch);
    EXPECT_LE(sound->pitch, controller().topPitch);

    // Sound off (the player's setting): silent, and it stays so when the car is shown again.
    controller().setSoundOn(false);
    steps(1);
    EXPECT_FALSE(sound->playing());
    // Hiding and showing without a step in between exercises the re-enabling alone, which must not
    // restart a sound that was switched off.
    car().setActive(false);
    car().setActive(true);
    steps(2);
    EXPECT_FALSE(sound->playing());
    controller().setSoundOn(true);
    steps(1);
    EXPECT_TRUE(sound->playing());

    // Hidden with its car (a form switch), and heard again when the car is back.
    car().setActive(false);
    steps(1);
    EXPECT_FALSE(sound->playing());
    car().setActive(true);
    steps(1);
    EXPECT_TRUE(sound->playing());
}

TEST_F(VehicleControllerTest, AnAudioGroupOfTheSceneIsUsedAsItIs) {
    scene(
        "Own",
        R"({"objects": [{"name": "Car", "components": [{"type": "VehicleController"}], "children": [{"name": "All Audio Sources", "components": [
          {"type": "AudioSource", "fields": {"clip": "car_engine_loop", "volume": 0.5}}]}]}]})");
    start().loadSceneNow("Own");
    steps(1);
    platform::SceneObject& vehicle = object("/Car");
    // Still one child: the controller took over the group from the scene and did not add a second
    // one.
    ASSERT_EQ(vehicle.childCount(), 1u);
    platform::AudioSource* sound = vehicle.child(0)->getComponent<platform::AudioSource>();
    EXPECT_EQ(controller().engineSound.get(), sound);
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    // The scene does not set loop, yet it has to be on, while the volume of 0.5 it does set must
    // survive.
    EXPECT_TRUE(sound->loop);
    EXPECT_TRUE(sound->playing());
}

TEST_F(VehicleControllerTest, WithoutABodyItWarnsAndStandsStill) {
    scene("Bare", R"({"objects": [{"name": "Car", "components": [{"type": "VehicleController"}]}]})");
    start().loadSceneNow("Bare");
    controller().holdGas();
    seconds(1);
    // Compared exactly, without a tolerance, because with no rigid body nothing may move the car
    // at all.
    EXPECT_EQ(controller().speed(), 0.0f);
    EXPECT_EQ(car().position(), glm::vec3(0.0f));
}

// A fragment of JSON put into the controller's fields, and the part of the error text it must lead
// to.
struct BadField {
    const char* fields;
    const char* message;
};

TEST_F(VehicleControllerTest, BadFieldsAreContentErrorsNamingTheField) {
    // Each case sets one field and leaves the others at their defaults; the one with five wheels
    // counts on four default offsets.
    const BadField cases[] = {
        {R"("maxSpeed": 0)", "VehicleController.maxSpeed: must be above 0"},
        {R"("wheelOffsets": [[0, 0, 1], [0, 0, -1]])",
         "VehicleController.wheelOffsets: a car stands on at least 3"},
        {R"("wheels": [null, null, null, null, null])",
         "VehicleController.wheels: 5 wheel objects for 4 wheelOffsets"},
        {R"("lateralGrip": 60)", "VehicleController.lateralGrip: must be from 0 to 50"},
        {R"("maxSteerAngle": 90)", "VehicleController.maxSteerAngle: must be from 0 to below 90"},
    };
    // The engine is started once and reused, so a refused load must leave it able to try the next
    // scene, which is written under the same name.
    start();
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.fields);
        scene("Bad", std::string(R"({"objects": [{"name": "Car", "components": [{"type": "VehicleController",
            "fields": {)") +
                         c.fields + "}}]}]}");
        try {
            engine().loadSceneNow("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Bad.json: /Car: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(VehicleControllerTest, AFieldBrokenInPlayStopsTheDrivingNotTheGame) {
    load(R"("wheels": ["/Car/WheelFL"])");
    settle();
    controller().holdGas();
    seconds(1);
    // Written straight to the field, past the checks made at load. The spin is distance over
    // radius, so a zero could turn the rotation into NaN or infinity, which the two checks below
    // would catch.
    controller().wheelRadius = 0;
    seconds(1);
    EXPECT_TRUE(std::isfinite(object("/Car/WheelFL").rotation().w));
    EXPECT_TRUE(std::isfinite(car().position().x));
    controller().wheelRadius = 0.35f; // mended, it drives on
    // The gas has been held since before the radius was broken and is not pressed again, so
    // driving must resume by itself.
    const float before = controller().speed();
    seconds(1);
    EXPECT_GT(controller().speed(), before + 1.0f);
}

TEST_F(VehicleControllerTest, ScriptsReadAndDriveItByItsNames) {
    load();
    app::Console console(engine(), 0.02);
    auto run = [&](const std::string& line) { return console.execute(line).line(); };
    // Fifty steps of 0.02 are one second, the same time that settle() gives the springs.
    EXPECT_EQ(run("step 50"), "ok");
    EXPECT_EQ(run("expect @VehicleController.gasHeld == false"), "ok");
    EXPECT_EQ(run("call @VehicleController holdGas"), "ok");
    EXPECT_EQ(run("expect @VehicleController.gasHeld == true"), "ok");
    EXPECT_EQ(run("until @VehicleController.speed > 10 10"), "ok");
    // The lower end of the range is 55, as read further down, so more than 56 shows that speed has
    // widened the view.
    EXPECT_EQ(run("expect @VehicleCamera.fieldOfView > 56"), "ok");
    EXPECT_EQ(run("call @VehicleController releaseGas"), "ok");
    EXPECT_EQ(run("call @VehicleController setDriveInput 0 -1"), "ok");
    EXPECT_EQ(run("until /Car:VehicleController.speed < 0 10"), "ok");
    EXPECT_EQ(run("set @VehicleCamera.fieldOfViewMax 90"), "ok");
    EXPECT_EQ(run("get @VehicleCamera.fieldOfViewMin"), "55");
    // Speed can be read by name but is a result of the driving, so setting it must give an error.
    EXPECT_THAT(run("set @VehicleController.speed 3"), HasSubstr("error: "));
}

} // namespace
