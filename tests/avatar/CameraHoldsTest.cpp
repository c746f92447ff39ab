// The cameras keep the avatar in sight in the city: never inside a wall or a body, nothing solid between
// the camera and the form it follows, and near enough to see it, whether the car reverses against a
// building, the robot stands with its back to one, the car runs on nitro or the boosted robot sprints.
#include "../level/GameplayFixture.h"

#include "avatar/DamageManagerCar.h"
#include "avatar/playerFireEfectSc.h"
#include "platform/camera/CameraCollision.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace camera_holds_test {
namespace {

using platform::SceneObject;

class CameraHoldsTest : public GameplayTest {
  protected:
    SceneObject& toCar() {
        SceneObject& car = at("/carPlayer");
        platform::Input::press("TransformCar");
        for (int i = 0; i < 600 && !car.activeInHierarchy(); ++i) {
            frames(1);
            if (i == 2) platform::Input::release("TransformCar");
        }
        platform::Input::release("TransformCar");
        return car;
    }
    static void place(SceneObject& form, glm::vec3 at, float yaw) {
        form.setPosition(at);
        form.setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    }
    // What the player sees through `rig` of `form`, looked at `lookHeight` above its feet: no solid collider
    // reaches the corners of the picture's near plane on a 16:9 screen (a sphere round the camera through
    // them) and none other than the form's own lies between the camera and the form; answers the distance.
    float expectClearView(const SceneObject& rig, const SceneObject& form, float lookHeight) {
        const glm::vec3 eye = rig.position();
        const glm::vec3 seen = form.position() + glm::vec3(0, lookHeight, 0);
        const platform::Camera& lens = *rig.getComponentInChildren<platform::Camera>(true);
        const float halfHeight = std::tan(glm::radians(lens.fieldOfView) / 2);
        const float reach = lens.nearClip * std::sqrt(1 + halfHeight * halfHeight * (1 + 16.0f * 16.0f / 81.0f));
        for (platform::Collider* c : platform::Physics::overlapSphere(eye, reach, platform::Physics::allLayers,
                                                                      false))
            ADD_FAILURE() << "the camera at (" << eye.x << ", " << eye.y << ", " << eye.z << ") is inside "
                          << c->object().path();
        const glm::vec3 line = seen - eye;
        const float distance = glm::length(line);
        for (const platform::RaycastHit& hit : platform::Physics::raycastAll(
                 eye, line / distance, distance, platform::Physics::allLayers, false))
            if (!platform::camera::isWithin(hit.object, &form))
                ADD_FAILURE() << hit.object->path() << " stands between the camera and the form, "
                              << hit.distance << " m from the camera";
        return distance;
    }
};

TEST_F(CameraHoldsTest, TheCarCameraReversingIntoABuildingStaysOutOfItAndTheCar) {
    playUnopposedMissionOne();
    SceneObject& car = toCar();
    // On the sidewalk, its back to the building east of the street (its face at x = 38).
    place(car, {34.8f, 0.5f, -60}, -90);
    frames(30);
    platform::Input::setAxis("Vertical", -1);
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        if (frame % 20 == 0) expectClearView(at("/carCmera"), car, 1.0f);
    }
    platform::Input::setAxis("Vertical", 0);
    EXPECT_GT(car.position().x, 35.5f) << "the car backed up to the building";
}

TEST_F(CameraHoldsTest, TheRobotCameraWithABuildingRightBehindStaysOutOfItAndTheRobot) {
    playUnopposedMissionOne();
    SceneObject& robot = at("/Player");
    // On the sidewalk, its back 0.6 m from the north face of a building (at z = -38).
    place(robot, {9, 0.2f, -37.4f}, 0);
    frames(10);
    at("/rbCamera").getComponent<platform::OrbitCamera>()->setEnabled(true); // as the level start does
    frames(2);
    expectClearView(at("/rbCamera"), robot, 1.5f);
    at("/rbCamera").getComponent<platform::OrbitCamera>()->setEnabled(false);
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        if (frame % 10 == 0) expectClearView(at("/rbCamera"), robot, 1.5f);
    }
}

TEST_F(CameraHoldsTest, TheCarCameraKeepsUpAtNitroSpeed) {
    playUnopposedMissionOne();
    SceneObject& car = toCar();
    place(car, {27, 0.3f, -150}, 0); // north along the street
    frames(30);
    car.getComponent<DamageManagerCar>()->NosFun();
    for (int frame = 0; frame < 300; ++frame)
        frames(1);
    const auto& rig = *at("/carCmera").getComponent<platform::VehicleCamera>();
    const float distance = expectClearView(at("/carCmera"), car, 1.0f);
    EXPECT_GT(rig.fieldOfView(), 100.0f) << "the nitro's wide view";
    // How far off the car looks: the distance at which a 75 degree view would show it as large.
    const float looks = distance * std::tan(glm::radians(rig.fieldOfView()) / 2) / std::tan(glm::radians(75.0f) / 2);
    EXPECT_LT(looks, 9.5f) << "the car shows as if " << looks << " m away";
}

TEST_F(CameraHoldsTest, TheCameraKeepsTheBoostedSprintingRobotInView) {
    playUnopposedMissionOne();
    SceneObject& robot = at("/Player");
    robot.setPosition({31, 0, -50}); // the boost pickup
    frames(5);
    place(robot, {27, 0.05f, -150}, 0);
    frames(30);
    platform::Input::setAxis("Vertical", 1);
    platform::Input::press("Sprint");
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        if (frame == 120) platform::Input::setAxis("Horizontal", 1); // and round toward the sidewalk
        if (frame == 150) platform::Input::setAxis("Horizontal", 0);
        if (frame % 20 == 0) {
            EXPECT_LT(expectClearView(at("/rbCamera"), robot, 1.5f), 8.0f);
        }
    }
    platform::Input::release("Sprint");
    platform::Input::setAxis("Vertical", 0);
}

TEST_F(CameraHoldsTest, AStompsShakeLeavesTheCameraFollowingTheSprintingRobot) {
    playUnopposedMissionOne();
    SceneObject& robot = at("/Player");
    place(robot, {27, 0.05f, -150}, 0);
    // Followed by the smooth follow, as once the level start has placed the camera.
    at("/rbCamera").getComponent<platform::OrbitCamera>()->setEnabled(false);
    frames(30);
    robot.getComponent<playerFireEfectSc>()->Stomp();
    frames(40); // the shake starts 0.6 s after the press and lasts 3 s
    const glm::vec3 from = robot.position();
    platform::Input::setAxis("Vertical", 1);
    platform::Input::press("Sprint");
    const SceneObject& lens = at("/rbCamera").getComponentInChildren<platform::Camera>(true)->object();
    float farthest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        frames(1);
        farthest = std::max(farthest, glm::length(lens.position() - robot.position()));
    }
    platform::Input::release("Sprint");
    platform::Input::setAxis("Vertical", 0);
    EXPECT_GT(glm::length(robot.position() - from), 15.0f) << "the robot ran on";
    // Its follow distance while sprinting (under 9 m) and the shake's 1 m at most; a camera left where the
    // stomp was would be 15 m and more behind.
    EXPECT_LT(farthest, 10.0f) << "the camera stayed behind where the stomp was";
}

} // namespace
} // namespace camera_holds_test
