// The form switcher in the real play scene: each switch's timing, placement, camera and control hand-over,
// a switch under a paused clock, and the sound setting.
#include "../level/GameplayFixture.h"

#include "avatar/switchPlayerSc.h"
#include "level/PlayMode.h"
#include "platform/anim/AnimationController.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/camera/SmoothFollow.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/minimap/MinimapController.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace form_switch_test {
namespace {

using platform::SceneObject;

struct SwitchCase {
    const char* name;
    const char* from;       // the form shown before the switch
    const char* operation;  // the switcher's operation
    const char* model;      // the transformation model of robot 0
    const char* morphState; // the state its trigger sends it to
    double wait;
    const char* to;       // the form shown after it
    float raise;          // the new form's height over the old one's place
    float modelRaise;     // the model's height over the old form's place
    bool fullRotation;    // the old form's whole rotation, or its heading only
    float distance;       // the orbit camera's default distance at the end
    bool distanceAtStart; // set in the first step (else in the last)
    bool rbCameraShown, carCameraShown;
    const char* controls; // the control set shown at the end
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* robotSet = "/Canvas/Hud/RobotControls";
constexpr const char* carSet = "/Canvas/Hud/CarControls";
constexpr const char* deerSet = "/Canvas/Hud/DeerControls";

const SwitchCase switches[] = {
    {"robotToCar", "/Player", "rbToCAr", "/Transformations/RobotToCar0", "robotToCar", 4.5, "/carPlayer",
     1.5f, 0.0f, true, 10, true, false, true, carSet},
    {"carToRobot", "/carPlayer", "carToRb", "/Transformations/RobotToCar0", "carToRobot", 4.5, "/Player",
     0.0f, -0.8f, false, 6, true, true, false, robotSet},
    {"robotToTurtle", "/Player", "rbToTurtle", "/Transformations/RobotsToturtle0", "robotToTurtle", 5.5,
     "/deerPlayer", 0.0f, 0.0f, false, 8, false, true, false, deerSet},
    {"turtleToRobot", "/deerPlayer", "turToRb", "/Transformations/RobotsToturtle0", "turtleToRobot", 5.5,
     "/Player", 0.0f, 0.0f, false, 6, false, true, false, robotSet},
};

class FormSwitchTest : public GameplayTest {
  protected:
    switchPlayerSc& switcher() { return *switchPlayerSc::instance.get(); }
    platform::OrbitCamera& orbit() { return *at("/rbCamera").getComponent<platform::OrbitCamera>(); }
    platform::SmoothFollow& follow() { return *at("/rbCamera").getComponent<platform::SmoothFollow>(); }
    SceneObject* minimapPlayer() {
        SceneObject& holder = at("/Canvas/Hud/MinimapHolder/Minimap");
        return holder.getComponent<platform::MinimapController>()->player.get();
    }
    // Runs a whole switch (used to reach the car and the deer).
    void complete(const char* operation, double wait) {
        switcher().callOperation(operation);
        seconds(wait + 0.1);
    }
    // Frames until `path` shows; how many it took.
    int framesUntilShown(const char* path, int limit) {
        int n = 0;
        while (!at(path).activeSelf() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    int soundsOf(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine_->events().drain())
            n += e["kind"] == "sound" && e["clip"] == clip;
        return n;
    }
};

class SwitchTableTest : public FormSwitchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTableTest, HidesTheOldFormMorphsForItsTimeAndHandsEverythingToTheNewForm) {
    const SwitchCase& c = GetParam();
    play(PlayMode::Mission, 1);
    if (std::string(c.from) == "/carPlayer") complete("rbToCAr", 4.5);
    if (std::string(c.from) == "/deerPlayer") complete("rbToTurtle", 5.5);
    ASSERT_TRUE(at(c.from).activeSelf());
    // The old form stands on a slope, turned 37 degrees.
    SceneObject& from = at(c.from);
    const glm::vec3 where(3, 0.5f, -4);
    from.setPosition(where);
    from.setEulerAngles({12, 37, -6});
    const glm::quat turned = from.rotation();

    switcher().callOperation(c.operation);
    // The first step, at once: the old form and every control set hidden, the model in its place.
    EXPECT_FALSE(from.activeSelf());
    for (const char* set : {robotSet, carSet, deerSet})
        EXPECT_FALSE(at(set).activeSelf()) << set;
    SceneObject& model = at(c.model);
    EXPECT_TRUE(model.activeSelf());
    EXPECT_NEAR(glm::distance(model.position(), where + glm::vec3(0, c.modelRaise, 0)), 0, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(model.rotation(), turned)), 1, 1e-5);
    if (c.distanceAtStart) {
        EXPECT_FLOAT_EQ(orbit().defaultDistance, c.distance);
    }

    const int took = framesUntilShown(c.to, 1000);
    EXPECT_NEAR(took, c.wait * 60, 1.5) << "frames of the morph";
    EXPECT_EQ(model.getComponent<platform::AnimationController>()->state(), c.morphState);
    // The last step: the model gone, the new form in place, cameras, minimap and controls handed over.
    EXPECT_FALSE(model.activeSelf());
    SceneObject& to = at(c.to);
    EXPECT_NEAR(glm::distance(to.position(), where + glm::vec3(0, c.raise, 0)), 0, 1e-4);
    if (c.fullRotation) {
        EXPECT_NEAR(std::abs(glm::dot(to.rotation(), turned)), 1, 1e-5);
    } else {
        const glm::vec3 e = to.eulerAngles();
        EXPECT_NEAR(e.y, 37, 1e-3);
        EXPECT_NEAR(std::abs(glm::dot(to.up(), glm::vec3(0, 1, 0))), 1, 1e-5) << "upright";
    }
    EXPECT_FLOAT_EQ(orbit().defaultDistance, c.distance);
    EXPECT_EQ(at("/rbCamera").activeSelf(), c.rbCameraShown);
    EXPECT_EQ(at("/carCmera").activeSelf(), c.carCameraShown);
    for (const char* set : {robotSet, carSet, deerSet})
        EXPECT_EQ(at(set).activeSelf(), std::string(set) == c.controls) << set;
    EXPECT_EQ(minimapPlayer(), &to);
    if (c.rbCameraShown) {
        EXPECT_EQ(follow().target.get(), to.findChild("camTarget"));
        EXPECT_EQ(orbit().mainTarget.get(), &to);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SwitchTableTest, ::testing::ValuesIn(switches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormSwitchTest, ASwitchUnderAPausedClockTakesItsFirstStepAndWaitsForTheClock) {
    play(PlayMode::Mission, 1);
    engine_->clock().setScale(0);
    switcher().rbToTurtle();
    EXPECT_FALSE(at("/Player").activeSelf());
    EXPECT_FALSE(at(robotSet).activeSelf());
    EXPECT_TRUE(at("/Transformations/RobotsToturtle0").activeSelf());
    seconds(10);
    EXPECT_FALSE(at("/deerPlayer").activeSelf()) << "no game time passed";
    engine_->clock().setScale(1);
    EXPECT_NEAR(framesUntilShown("/deerPlayer", 1000), 5.5 * 60, 1.5);
    EXPECT_TRUE(at(deerSet).activeSelf());
}

TEST_F(FormSwitchTest, TransformationSoundsPlayUnlessTheSoundSettingIsTwo) {
    for (const int setting : {0, 1, 2}) {
        engine_.reset();
        GameplayTest::play(PlayMode::Mission, 1);
        Preferences::Instance().SetSound(setting);
        engine_->events().drain();
        switcher().rbToCAr();
        const int heard = soundsOf("transform_robot_to_car");
        seconds(4.6);
        EXPECT_TRUE(at("/carPlayer").activeSelf()) << "the switch runs all the same";
        switcher().carToRb();
        EXPECT_EQ(heard + soundsOf("transform_car_to_robot"), setting == 2 ? 0 : 2) << "setting " << setting;
    }
}

TEST_F(FormSwitchTest, TwoRobotDeerSwitchesKeepTheSharedRigShownThroughout) {
    play(PlayMode::Mission, 1);
    switcher().rbToTurtle();
    for (int i = 0; i < 340; ++i) {
        frames(1);
        ASSERT_TRUE(at("/rbCamera").activeSelf()) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(orbit().defaultDistance, 8);
    switcher().turToRb();
    for (int i = 0; i < 340; ++i) {
        frames(1);
        ASSERT_TRUE(at("/rbCamera").activeSelf()) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(orbit().defaultDistance, 6);
    EXPECT_TRUE(at("/Player").activeSelf());
}

TEST_F(FormSwitchTest, AWalkingFormPlaysItsRunAndLeavesTheGroundOnAJump) {
    play(PlayMode::Mission, 1);
    auto& controller = *at("/Player").getComponent<platform::ThirdPersonController>();
    auto& animation = *at("/Player").getComponent<platform::AnimationController>();
    seconds(0.5);
    EXPECT_EQ(animation.state(), "Idle");
    controller.setMoveInput({0, 1});
    seconds(0.5);
    EXPECT_EQ(animation.state(), "Run");
    controller.requestJump();
    seconds(0.2);
    EXPECT_FALSE(animation.getBool("grounded"));
    controller.setMoveInput({0, 0});
    seconds(1.5);
    EXPECT_EQ(animation.state(), "Idle");
}

TEST_F(FormSwitchTest, ARobotIdWithoutAModelStillSwitchesTheForms) {
    startEngine();
    Preferences::Instance().SetCarId(40);
    engine_.reset();
    play(PlayMode::Mission, 1);
    switcher().rbToCAr();
    seconds(4.6);
    EXPECT_TRUE(at("/carPlayer").activeSelf());
    EXPECT_TRUE(at(carSet).activeSelf());
}

} // namespace
} // namespace form_switch_test
