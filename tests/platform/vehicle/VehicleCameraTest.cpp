#include "VehicleFixture.h"

#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

namespace {

using ::testing::HasSubstr;
using VehicleCameraTest = testing_support::VehicleTest;

// Where the rig stands for a car at rest: `distance` behind it and `height` above.
glm::vec3 behind(const platform::SceneObject& car, const platform::VehicleCamera& rig) {
    return car.position() - car.forward() * rig.distance + glm::vec3(0, rig.height, 0);
}

TEST_F(VehicleCameraTest, StandsBehindAndAboveTheCarLookingAtIt) {
    load();
    settle();
    platform::SceneObject& camera = object("/Rig");
    EXPECT_LT(glm::length(camera.position() - behind(car(), rig())), 0.05f);
    const glm::vec3 toCar =
        glm::normalize(car().position() + glm::vec3(0, rig().lookHeight, 0) - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toCar), 0.999f);

    // Turned round, the car leaves the camera to swing behind it again, smoothly.
    controller().setDriveInput(0, 0.6f);
    seconds(2);
    controller().setDriveInput(1, 0.6f);
    seconds(1.5);
    controller().setDriveInput(0, 0);
    const float justAfter = glm::length(camera.position() - behind(car(), rig()));
    EXPECT_GT(justAfter, 0.5f);
    seconds(4);
    EXPECT_LT(glm::length(camera.position() - behind(car(), rig())), 0.3f);
}

TEST_F(VehicleCameraTest, FieldOfViewWidensWithSpeedInsideItsRange) {
    load();
    settle();
    const platform::Camera& lens = *object("/Rig").getComponent<platform::Camera>();
    EXPECT_NEAR(rig().fieldOfView(), rig().fieldOfViewMin, 0.05f);
    EXPECT_FLOAT_EQ(lens.fieldOfView, rig().fieldOfView());

    controller().setDriveInput(0, 1);
    seconds(12);
    ASSERT_GT(controller().speed(), 0.95f * maxSpeed);
    EXPECT_NEAR(rig().fieldOfView(), rig().fieldOfViewMax, 1.0f);
    EXPECT_FLOAT_EQ(lens.fieldOfView, rig().fieldOfView());

    // Another component (the nitro) widens the range; given the wrong way round it is still a range.
    rig().setFieldOfViewRange(95, 60);
    EXPECT_FLOAT_EQ(rig().fieldOfViewMin, 60);
    EXPECT_FLOAT_EQ(rig().fieldOfViewMax, 95);
    seconds(3);
    EXPECT_NEAR(rig().fieldOfView(), 95, 1.0f);
    EXPECT_LE(rig().fieldOfView(), 95);

    // Braking to a stop narrows it to the minimum again.
    controller().setDriveInput(0, -1);
    while (controller().speed() > 0.3f)
        steps(1);
    controller().setDriveInput(0, 0);
    seconds(4);
    EXPECT_NEAR(rig().fieldOfView(), 60, 0.5f);
}

TEST_F(VehicleCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    // A wall across the road 3 behind the car's centre, between it and where the camera would stand.
    load("", R"(, {"name": "Wall", "position": [0, 2, -3.5], "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 6, 1]}}]})");
    settle();
    const glm::vec3 at = object("/Rig").position();
    EXPECT_GT(at.z, -3.0f);              // on the car's side of the wall
    EXPECT_LT(at.z, -2.0f);              // but no nearer than it must
    EXPECT_GT(at.y, car().position().y); // still above the car, on the line from it
}

TEST_F(VehicleCameraTest, WithoutATargetItStaysWhereItIs) {
    scene("Alone", R"({"objects": [{"name": "Rig", "position": [1, 2, 3], "components": [
        {"type": "VehicleCamera"}, {"type": "Camera"}]}]})");
    start().loadSceneNow("Alone");
    frames(5);
    EXPECT_EQ(object("/Rig").position(), glm::vec3(1, 2, 3));
}

TEST_F(VehicleCameraTest, AReversedRangeIsAContentError) {
    scene("Bad", R"({"objects": [{"name": "Rig", "components": [
        {"type": "VehicleCamera", "fields": {"fieldOfViewMin": 80, "fieldOfViewMax": 60}}]}]})");
    try {
        start().loadSceneNow("Bad");
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("/Rig: VehicleCamera.fieldOfViewMin: must not be above fieldOfViewMax"));
    }
}

} // namespace
