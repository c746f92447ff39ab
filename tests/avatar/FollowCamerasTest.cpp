#include "../platform/core/EngineFixture.h"

#include "avatar/CamRoate.h"
#include "avatar/animalsFollowCam.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using platform::Input;
using platform::SceneObject;
using platform::TouchPhase;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

constexpr float frame = 1.0f / 60.0f;

// A deer facing +X at the origin and a follow camera with the default tuning, 20 m off to one side.
class AnimalsFollowCamTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene("Follow", R"({"objects": [
          {"name": "Deer", "rotation": [0, 90, 0]},
          {"name": "Cam", "position": [0, 0, 20], "components": [
              {"type": "animalsFollowCam", "fields": {"target": "/Deer"}}]}]})");
        start().loadSceneNow("Follow");
    }
    SceneObject& cam() { return *engine().findPath("/Cam"); }
    animalsFollowCam& follow() { return *cam().getComponent<animalsFollowCam>(); }
};

TEST_F(AnimalsFollowCamTest, WithAnEmptyTargetItDoesNothing) {
    follow().target = {};
    const glm::quat rotation = cam().rotation();
    frames(30);
    expectNear(cam().position(), {0, 0, 20});
    EXPECT_EQ(cam().rotation(), rotation);
}

TEST_F(AnimalsFollowCamTest, ItSwingsBehindAndAboveTheTargetWithDampingAndLooksAtIt) {
    const animalsFollowCam defaults;
    EXPECT_EQ(std::vector<float>(
                  {defaults.distance, defaults.height, defaults.heightDamping, defaults.rotationDamping}),
              std::vector<float>({10, 5, 2, 3}));

    frames(1);
    // One frame: the height has risen 2/60 of the way to 5, the yaw turned 3/60 of the way from 0 to 90.
    EXPECT_NEAR(cam().position().y, 5 * 2 * frame, 1e-4);
    const float yaw = glm::radians(90 * 3 * frame);
    EXPECT_NEAR(cam().position().x, -10 * std::sin(yaw), 1e-3);
    EXPECT_NEAR(cam().position().z, -10 * std::cos(yaw), 1e-3);
    expectNear(cam().forward(), glm::normalize(-cam().position()));

    frames(300);
    expectNear(cam().position(), {-10, 5, 0}, 1e-2f);
    expectNear(cam().forward(), glm::normalize(glm::vec3(10, -5, 0)), 1e-3f);

    // The deer turns from 90 to 300 degrees: the camera goes the short way round, through 0.
    engine().findPath("/Deer")->setEulerAngles({0, 300, 0});
    frames(5);
    EXPECT_LT(cam().position().z, -0.1f) << "it swings toward yaw 0 (behind is -Z), not back through 180";
    frames(300);
    expectNear(cam().position(), {10 * std::sin(glm::radians(60.0f)), 5, -10 * std::cos(glm::radians(60.0f))},
               1e-2f);
}

// The showcase: a main camera 10 m from the robot at the origin, turned by CamRoate.
class CamRoateTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene("Showcase", R"({"objects": [
          {"name": "Robot"},
          {"name": "Main Camera", "position": [0, 2, -10], "components": [
              {"type": "Camera"}, {"type": "CamRoate", "fields": {"vehicleRoot": "/Robot"}}]}]})");
        start().loadSceneNow("Showcase");
    }
    SceneObject& cam() { return *engine().findPath("/Main Camera"); }
    CamRoate& orbit() { return *cam().getComponent<CamRoate>(); }
    platform::Camera& view() { return *cam().getComponent<platform::Camera>(); }
};

struct FingerCase {
    const char* name;
    int fingers;
    bool moving;
    float startFov;
    float x;   // after one frame from x = 1
    float fov; // after one frame
};
void PrintTo(const FingerCase& c, std::ostream* out) {
    *out << c.name;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

class CamRoateFingers : public CamRoateTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(CamRoateFingers, SteerTheSpinAndTheFieldOfView) {
    const FingerCase& c = GetParam();
    for (int f = 0; f < c.fingers; ++f)
        Input::setTouch(f, {400.0f + 100 * f, 300}, TouchPhase::Began);
    frames(1);
    orbit().x = 1;
    view().fieldOfView = c.startFov;
    cam().setPosition({0, 2, -10});
    cam().setRotation(glm::quat(1, 0, 0, 0));
    if (c.moving)
        for (int f = 0; f < c.fingers; ++f)
            Input::setTouch(f, {410.0f + 100 * f, 300}, TouchPhase::Moved); // 10 px, clamped to 2
    frames(1);
    EXPECT_NEAR(orbit().x, c.x, 1e-5);
    EXPECT_NEAR(view().fieldOfView, c.fov, 1e-4);

    // The camera turned x degrees about the vertical through the robot, keeping its distance and height.
    const glm::quat turn = glm::angleAxis(glm::radians(orbit().x), glm::vec3(0, 1, 0));
    expectNear(cam().position(), turn * glm::vec3(0, 2, -10));
    expectNear(cam().forward(), turn * glm::vec3(0, 0, 1));
}

const float idleX = lerp(1, 5 * 0.05f, 3 * frame);
INSTANTIATE_TEST_SUITE_P(
    Cases, CamRoateFingers,
    ::testing::Values(
        // No finger: the spin settles toward 0.25 degrees a frame; the view eases toward 40 unclamped.
        FingerCase{"noFinger", 0, false, 60, idleX, lerp(60, 40, frame)},
        // One moving finger: toward 2 x 5 degrees a frame; the view clamped to 20..40, then eased to 40.
        FingerCase{"oneMovingFingerWideView", 1, true, 60, lerp(1, 10, 3 * frame), 40},
        FingerCase{"oneMovingFingerNarrowView", 1, true, 10, lerp(1, 10, 3 * frame), lerp(20, 40, frame)},
        FingerCase{"oneMovingFingerInRange", 1, true, 30, lerp(1, 10, 3 * frame), lerp(30, 40, frame)},
        // One resting finger: nothing changes but the turn by the kept spin.
        FingerCase{"oneRestingFinger", 1, false, 60, 1, 60},
        // Two fingers, moving or not, count as no drag.
        FingerCase{"twoMovingFingers", 2, true, 60, idleX, lerp(60, 40, frame)},
        FingerCase{"twoRestingFingers", 2, false, 30, idleX, lerp(30, 40, frame)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamRoateTest, AFingerDraggedLeftSpinsTheOtherWayAndTheSpinIsPerFrame) {
    EXPECT_EQ(CamRoate().cameraRotateSpeed, 5.0f);
    Input::setTouch(0, {400, 300}, TouchPhase::Began);
    frames(1);
    for (int i = 0; i < 120; ++i) {
        Input::setTouch(0, {400.0f - 3 * (i + 1), 300}, TouchPhase::Moved);
        frames(1);
    }
    EXPECT_NEAR(orbit().x, -10, 0.05) << "toward -2 x 5 degrees a frame";
    // Per frame: at half the frame rate the same spin turns the camera as far each frame.
    const glm::vec3 before = cam().position();
    engine().frame(2 * frame); // the finger rests now: x stays
    const float turned =
        glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec2(before.x, before.z)),
                                        glm::normalize(glm::vec2(cam().position().x, cam().position().z)))));
    EXPECT_NEAR(turned, std::abs(orbit().x), 1e-2);
}

TEST_F(CamRoateTest, WithoutAVehicleRootItKeepsItsPlaceAndStillEasesTheSpin) {
    orbit().vehicleRoot = {};
    orbit().x = 1;
    frames(1);
    expectNear(cam().position(), {0, 2, -10});
    EXPECT_NEAR(orbit().x, idleX, 1e-5);
}

} // namespace
