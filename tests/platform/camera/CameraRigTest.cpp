#include "../core/EngineFixture.h"

#include "platform/camera/CameraCollision.h"
#include "platform/camera/LookInput.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/camera/SmoothFollow.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/store/PreferencesStore.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

using platform::Input;
using platform::OrbitCamera;
using platform::SceneObject;
using platform::SmoothFollow;
using platform::TouchPhase;

namespace {

// An avatar at the origin facing +X, with its own box, a "camTarget" point above it and a backpack of its own
// between that point and where the camera stands behind it, and a rig holding both camera components, the
// orbit camera disabled as the level start leaves it. A picture in the top-left corner of the screen takes
// touches.
class CameraRigTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::writeFile(content_.path() / "input.json",
                                   R"({"buttons": {}, "axes": {"Mouse X": {}, "Mouse Y": {}}})");
    }
    // `extra`: more objects for the scene, each followed by a comma.
    void load(const std::string& extra = "", bool withFollow = true) {
        scene("Rig", R"({"objects": [)" + extra + R"(
          {"name": "Avatar", "rotation": [0, 90, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0]}}],
           "children": [{"name": "camTarget", "position": [0, 1.5, 0]},
                        {"name": "Backpack", "position": [0, 1.5, -1], "components": [
                            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}}]}]},
          {"name": "Rig", "position": [0, 10, 0], "components": [
              {"type": "OrbitCamera", "enabled": false,
               "fields": {"mainTarget": "/Avatar", "defaultDistance": 6, "startPitch": 0}})" +
                         (withFollow ? R"(,
              {"type": "SmoothFollow", "fields": {"target": "/Avatar/camTarget"}})"
                                     : "") +
                         R"(]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Corner", "components": [
              {"type": "RectPlacement", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                   "size": [200, 200]}},
              {"type": "Image", "fields": {"takesTouches": true}}]}]}
        ]})");
        start().loadSceneNow("Rig");
        frames(1);
    }
    SceneObject& at(const char* path) { return *engine().findPath(path); }
    SceneObject& rig() { return at("/Rig"); }
    OrbitCamera& orbit() { return *rig().getComponent<OrbitCamera>(); }
    // Where the rig looks, as a unit vector.
    glm::vec3 facing() { return rig().forward(); }
    static glm::vec3 toward(glm::vec3 from, glm::vec3 to) { return glm::normalize(to - from); }
};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST_F(CameraRigTest, AnEnabledOrbitCameraStandsBehindItsTargetAtTheDefaultDistanceLookingAtIt) {
    load("", false);
    const glm::vec3 pivot(0, 1.5f, 0); // the look height above the avatar's feet
    orbit().setEnabled(true);
    // Behind an avatar facing +X is toward -X, placed at once.
    expectNear(rig().position(), {-6, 1.5f, 0});
    expectNear(facing(), {1, 0, 0});
    EXPECT_NEAR(orbit().distance(), 6, 1e-3);

    // It keeps the distance as the avatar moves, and a new distance takes at once while enabled.
    at("/Avatar").setPosition({0, 0, 20});
    orbit().defaultDistance = 8;
    frames(1);
    expectNear(rig().position(), {-8, 1.5f, 20});

    // Enabled again later, it goes behind the way the avatar faces then.
    orbit().setEnabled(false);
    at("/Avatar").setEulerAngles({0, 180, 0});
    orbit().startPitch = 30;
    orbit().setEnabled(true);
    const float up = 8 * std::sin(glm::radians(30.0f)), back = 8 * std::cos(glm::radians(30.0f));
    expectNear(rig().position(), glm::vec3(0, 1.5f + up, 20 + back));
    expectNear(facing(), toward(rig().position(), pivot + glm::vec3(0, 0, 20)));
}

TEST_F(CameraRigTest, AnOrbitCameraWithoutATargetStaysWhereItIs) {
    load("", false);
    orbit().mainTarget = {};
    orbit().setEnabled(true);
    frames(3);
    expectNear(rig().position(), {0, 10, 0});
}

struct SensitivityCase {
    const char* name;
    std::optional<float> stored; // "cameraSens"; none: absent
    float degreesPerSecond;      // a full Mouse X turns the rig this fast
};
void PrintTo(const SensitivityCase& c, std::ostream* out) {
    *out << c.name;
}

class OrbitSensitivity : public CameraRigTest, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(OrbitSensitivity, MouseXTurnsTheOrbitByTheStoredSensitivity) {
    const SensitivityCase& c = GetParam();
    load("", false);
    if (c.stored) engine().require<platform::PreferencesStore>().setFloat("cameraSens", *c.stored);
    orbit().setEnabled(true);
    const float startYaw = orbit().yaw();
    ASSERT_TRUE(Input::setAxis("Mouse X", 1));
    frames(30); // half a second
    EXPECT_NEAR(orbit().yaw() - startYaw, c.degreesPerSecond * 0.5f, 1e-2);
    // Still 6 away, still looking at the avatar.
    EXPECT_NEAR(glm::length(rig().position() - glm::vec3(0, 1.5f, 0)), 6, 1e-3);
    expectNear(facing(), toward(rig().position(), {0, 1.5f, 0}));

    Input::setAxis("Mouse X", -1); // and back the other way
    frames(30);
    EXPECT_NEAR(orbit().yaw(), startYaw, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, OrbitSensitivity,
    ::testing::Values(SensitivityCase{"absent", std::nullopt, 2.5f * platform::camera::axisDegreesPerSecond},
                      SensitivityCase{"firstRunZero", 0.0f, 2.5f * platform::camera::axisDegreesPerSecond},
                      SensitivityCase{"five", 5.0f, 5.0f * platform::camera::axisDegreesPerSecond}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, AFingerDraggedOnFreeScreenOrbitsAndOneOnAWidgetDoesNot) {
    load("", false);
    orbit().setEnabled(true);
    const float startYaw = orbit().yaw();
    const float perPixel = platform::camera::dragDegreesPerPixel * 2.5f;

    // A finger on the picture in the corner steers nothing here.
    Input::setTouch(0, {100, 100}, TouchPhase::Began);
    frames(1);
    ASSERT_TRUE(Input::touch(0).onWidget);
    Input::setTouch(0, {180, 100}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(orbit().yaw(), startYaw, 1e-4);

    // A second finger on free screen space, dragged right, turns it; the widget's finger does not spoil it.
    Input::setTouch(1, {800, 400}, TouchPhase::Began);
    frames(1);
    Input::setTouch(1, {840, 400}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(orbit().yaw() - startYaw, 40 * perPixel, 1e-3);
    // Dragged up, it looks up: the camera comes down behind the avatar.
    const float pitch = orbit().pitch();
    Input::setTouch(1, {840, 380}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(orbit().pitch() - pitch, -20 * perPixel, 1e-3);

    // Two free fingers are a pinch, not a drag.
    Input::setTouch(0, {100, 100}, TouchPhase::Ended);
    Input::setTouch(2, {300, 500}, TouchPhase::Began);
    frames(2);
    const float yaw = orbit().yaw();
    Input::setTouch(1, {900, 380}, TouchPhase::Moved);
    Input::setTouch(2, {360, 500}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(orbit().yaw(), yaw, 1e-4);
}

TEST_F(CameraRigTest, AWallBetweenTargetAndOrbitCameraPullsItInButTriggersAndTheAvatarDoNot) {
    // Behind the avatar, 4 m back, a wall whose near face is at x = -3.5; a trigger zone 2 m back.
    load(R"({"name": "Wall", "position": [-4, 1.5, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [1, 10, 10]}}]},
            {"name": "Zone", "position": [-2, 1.5, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [0.5, 10, 10], "isTrigger": true}}]},)",
         false);
    orbit().wallMargin = 0.25f;
    orbit().setEnabled(true);
    expectNear(rig().position(), {-3.25f, 1.5f, 0});
    EXPECT_NEAR(orbit().distance(), 3.25f, 1e-3);
    expectNear(facing(), {1, 0, 0});

    // Once the wall is gone the camera goes back out to its full distance.
    at("/Wall").setActive(false);
    frames(1);
    expectNear(rig().position(), {-6, 1.5f, 0});
}

TEST_F(CameraRigTest, SmoothFollowWithAnEmptyTargetDoesNothing) {
    load();
    SmoothFollow& follow = *rig().getComponent<SmoothFollow>();
    follow.target = {};
    rig().setPosition({1, 2, 3});
    const glm::quat rotation = rig().rotation();
    Input::setAxis("Mouse X", 1);
    frames(10);
    expectNear(rig().position(), {1, 2, 3});
    EXPECT_EQ(rig().rotation(), rotation);

    // A target destroyed under it reads as empty too.
    follow.target = &at("/Avatar/camTarget");
    frames(1);
    engine().destroy(at("/Avatar"));
    frames(1);
    const glm::vec3 left = rig().position();
    frames(5);
    expectNear(rig().position(), left);
}

TEST_F(CameraRigTest, SmoothFollowTrailsAMovingTargetAtTheOffsetTheOrbitCameraLeft) {
    load();
    // The level start: the orbit camera places the rig behind the avatar for a moment, then lets go.
    orbit().setEnabled(true);
    frames(12);
    const glm::vec3 placed = rig().position();
    expectNear(placed, {-6, 1.5f, 0});
    orbit().setEnabled(false);
    frames(1);
    expectNear(rig().position(), placed, 1e-2f); // the hand-over does not move it
    const glm::vec3 offset = placed - glm::vec3(0, 1.5f, 0);

    // The avatar runs 10 m along +Z: the camera lags at first, then stands at the same offset.
    at("/Avatar").setPosition({0, 0, 10});
    frames(1);
    EXPECT_GT(rig().position().z, 0.1f);
    EXPECT_LT(rig().position().z, 5.0f);
    frames(120);
    expectNear(rig().position(), glm::vec3(0, 1.5f, 10) + offset, 1e-2f);
    expectNear(facing(), toward(rig().position(), {0, 1.5f, 10}), 1e-2f);

    // The form switcher's new distance reaches the follow through the orbit camera on the same rig.
    orbit().defaultDistance = 8;
    frames(240);
    EXPECT_NEAR(glm::length(rig().position() - glm::vec3(0, 1.5f, 10)), 8, 1e-2);

    // A far jump (a new start point) is taken at once.
    at("/Avatar").setPosition({100, 0, 10});
    frames(1);
    EXPECT_NEAR(glm::length(rig().position() - glm::vec3(100, 1.5f, 10)), 8, 1e-2);
}

TEST_F(CameraRigTest, SmoothFollowTurnsWithLookInputAndStopsBeforeWalls) {
    // A wall 4 m to the avatar's right (-Z), where a quarter turn of the view would put the camera.
    load(R"({"name": "Wall", "position": [0, 1.5, -4], "components": [
              {"type": "BoxCollider", "fields": {"size": [10, 10, 1]}}]},)");
    orbit().setEnabled(true);
    orbit().setEnabled(false);
    frames(1);
    // Turning the view 90 degrees to the left takes the camera round to the avatar's right side. The orbit
    // camera placed the rig and let go between two frames: the follow still starts from where it stands.
    const float seconds = 90.0f / (platform::camera::axisDegreesPerSecond * 2.5f);
    Input::setAxis("Mouse X", -1);
    frames(static_cast<int>(std::lround(seconds * 60)));
    Input::setAxis("Mouse X", 0);
    frames(1);
    expectNear(rig().position(), {0, 1.5f, -3.5f + 0.3f}, 0.05f);
    expectNear(facing(), {0, 0, 1}, 0.02f);
}

} // namespace
