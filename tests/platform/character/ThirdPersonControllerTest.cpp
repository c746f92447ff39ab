// The character controller walking the real physics world, headless, one physics step per frame.
#include "../physics/PhysicsFixture.h"

#include "platform/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using platform::Input;
using platform::ThirdPersonController;

namespace {

std::string vec(glm::vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A floor whose top is at y = 0 (from x = -50 to `floorEnd`), a hero standing on it at the origin (feet at
// its object's origin; capsule 1.8 high, radius 0.4), and whatever else a test adds.
std::string level(const std::string& extra = "", float floorEnd = 50,
                  const std::string& heroFields = R"("cameraRelative": false)") {
    const float length = floorEnd + 50;
    return R"({"name": "Floor", "position": )" + vec({floorEnd - length / 2, -0.5f, 0}) +
           R"(, "components": [{"type": "BoxCollider", "fields": {"size": )" + vec({length, 1, 100}) +
           R"(}}]},
      {"name": "Hero", "layer": 8, "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "RigidBody", "fields": {"isKinematic": true}},
        {"type": "ThirdPersonController", "fields": {)" +
           heroFields + "}}]}" + (extra.empty() ? "" : ", " + extra);
}

class CharacterTest : public testing_support::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "input.json",
                                   content_.path() / "input.json");
    }
    ThirdPersonController& hero() { return component<ThirdPersonController>("/Hero"); }
    glm::vec3 feet() { return object("/Hero").position(); }
    // Steps until the hero stands on the ground it was dropped on.
    void settle() {
        steps(5);
        ASSERT_TRUE(hero().isGrounded());
    }
};

struct RunCase {
    const char* name;
    bool sprint;
    float expectedSpeed;
};
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class FlatGround : public CharacterTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FlatGround, ReachesItsSpeedWithoutLeavingTheFloor) {
    const RunCase& c = GetParam();
    load(level());
    settle();
    hero().setMoveInput({0, 1});
    hero().setSprint(c.sprint);
    float lowest = feet().y, highest = feet().y;
    for (int i = 0; i < 100; ++i) {
        steps();
        lowest = std::min(lowest, feet().y);
        highest = std::max(highest, feet().y);
        ASSERT_TRUE(hero().isGrounded()) << "step " << i;
    }
    EXPECT_NEAR(hero().velocity().z, c.expectedSpeed, 1e-3);
    EXPECT_NEAR(hero().velocity().x, 0, 1e-4);
    EXPECT_NEAR(hero().velocity().y, 0, 1e-3);
    EXPECT_LT(highest - lowest, 1e-3) << "the feet bob up and down on a flat floor";
    EXPECT_NEAR(lowest, 0.02f, 0.01f); // just clear of the floor
    // Two seconds at that speed, less the run-up at 40 m/s².
    EXPECT_NEAR(feet().z, 2 * c.expectedSpeed - c.expectedSpeed * c.expectedSpeed / 80, 0.15f);
    // It turned to face +Z, about the vertical only.
    EXPECT_NEAR(object("/Hero").forward().z, 1, 1e-4);
    EXPECT_NEAR(object("/Hero").up().y, 1, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(, FlatGround,
                         ::testing::Values(RunCase{"run", false, 6}, RunCase{"sprint", true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, AJumpRisesToItsHeightAndLandsAgain) {
    load(level());
    settle();
    hero().jumpHeight = 2;
    hero().requestJump();
    steps();
    EXPECT_FALSE(hero().isGrounded());
    float highest = 0;
    int airborne = 0;
    while (!hero().isGrounded() && airborne < 200) {
        steps();
        highest = std::max(highest, feet().y);
        ++airborne;
    }
    EXPECT_NEAR(highest - 0.02f, 2.0f, 0.1f);
    // sqrt(2 h / g) up and as long down: about 0.9 s at 20 m/s².
    EXPECT_NEAR(airborne * 0.02f, 2 * std::sqrt(2 * 2.0f / 20.0f), 0.06f);
    EXPECT_NEAR(feet().y, 0.02f, 0.01f);

    // A request in the air is dropped, not kept for the landing.
    hero().requestJump();
    steps();
    EXPECT_GT(feet().y, 0.1f);
    steps(60);
    ASSERT_TRUE(hero().isGrounded());
    steps(10);
    EXPECT_NEAR(feet().y, 0.02f, 0.01f);
}

// Obstacles ahead along +X, from x = 2.
struct ObstacleCase {
    const char* name;
    std::string obstacle;
    bool passes; // the hero gets onto it and beyond its start
    float rise;  // a step's height, or a ramp's angle in degrees
    bool isRamp;
    // Where the feet rest at x on it: a skin above the top, or on a ramp where the round bottom touches it.
    float feetAt(float x) const {
        if (!isRamp) return rise + 0.02f;
        const float a = glm::radians(rise);
        return std::tan(a) * (x - 2) + (0.4f + 0.02f) / std::cos(a) - 0.4f;
    }
};
void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.name;
}

std::string step(float height) {
    return R"({"name": "Step", "position": )" + vec({4, height / 2, 0}) +
           R"(, "components": [{"type": "BoxCollider", "fields": {"size": )" + vec({4, height, 6}) + "}}]}";
}

// A ramp 10 long whose top surface starts at floor level at x = 2 and climbs towards +X.
std::string ramp(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec3 centre{2 + 5 * std::cos(a) + 0.5f * std::sin(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0};
    return R"({"name": "Ramp", "position": )" + vec(centre) + R"(, "rotation": )" + vec({0, 0, degrees}) +
           R"(, "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 6]}}]})";
}

class Obstacles : public CharacterTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, ClimbWhatIsLowOrGentleEnoughAndNothingElse) {
    const ObstacleCase& c = GetParam();
    load(level(c.obstacle));
    settle();
    hero().setMoveInput({1, 0});
    float highest = 0;
    bool passed3 = false;
    for (int i = 0; i < 75; ++i) {
        steps();
        highest = std::max(highest, feet().y);
        if (!passed3 && feet().x >= 3) {
            passed3 = true;
            EXPECT_NEAR(feet().y, c.feetAt(feet().x), 0.01f);
            EXPECT_TRUE(hero().isGrounded());
        }
    }
    if (c.passes) {
        EXPECT_GT(feet().x, 4);
        EXPECT_TRUE(hero().isGrounded());
    } else {
        EXPECT_FALSE(passed3);
        EXPECT_LT(feet().x, 2);
        EXPECT_LT(highest, 0.1f) << "it crept up what it cannot climb";
    }
}

INSTANTIATE_TEST_SUITE_P(, Obstacles,
                         ::testing::Values(ObstacleCase{"stepBelowStepHeight", step(0.3f), true, 0.3f, false},
                                           ObstacleCase{"stepAboveStepHeight", step(0.45f), false, 0.45f,
                                                        false},
                                           ObstacleCase{"slopeBelowTheLimit", ramp(30), true, 30, true},
                                           ObstacleCase{"slopeAboveTheLimit", ramp(55), false, 55, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, SlidesAlongAWallMetAtAnAngleAndNeverPassesIt) {
    // A wall 45 degrees across the way, crossing the +Z axis at z = 3.
    load(level(R"({"name": "Wall", "position": [0, 1, 3], "rotation": [0, 45, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [40, 2, 0.5]}}]})"));
    settle();
    hero().setMoveInput({0, 1});
    const glm::vec3 normal = glm::normalize(glm::vec3(-1, 0, -1)); // the wall's face towards the hero
    const glm::vec3 along = glm::normalize(glm::vec3(-1, 0, 1));
    const auto gap = [&] { return glm::dot(feet() - glm::vec3(0, 0, 3), normal) - 0.25f - 0.4f; };
    for (int i = 0; i < 100; ++i) {
        steps();
        ASSERT_GT(gap(), -1e-3f) << "step " << i;
    }
    EXPECT_LT(gap(), 0.05f); // it stays against the wall
    // The part of its run that goes along the wall is kept whole.
    EXPECT_NEAR(glm::dot(hero().velocity(), along), 6 * std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(glm::dot(hero().velocity(), normal), 0, 0.05f);
}

TEST_F(CharacterTest, AThinWallStopsItEvenAtAFearsomeSpeed) {
    load(level(R"({"name": "Wall", "position": [0, 1, 3], "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 2, 0.05]}}]})",
               50, R"("cameraRelative": false, "sprintSpeed": 400, "acceleration": 100000)"));
    settle();
    hero().setMoveInput({0, 1});
    hero().setSprint(true);
    for (int i = 0; i < 20; ++i) {
        steps();
        ASSERT_LT(feet().z, 3 - 0.025f - 0.4f + 1e-3f) << "step " << i;
    }
}

TEST_F(CharacterTest, PlacedPartlyInsideAWallItStepsOutOfIt) {
    // The wall's face is at x = 0.3, inside the capsule's radius of 0.4.
    load(level(R"({"name": "Wall", "position": [1.3, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 4]}}]})"));
    steps(3);
    EXPECT_LE(feet().x, 0.3f - 0.4f + 1e-3f);
    EXPECT_GT(feet().x, -0.3f) << "it was thrown clear instead of eased out";
    EXPECT_NEAR(feet().y, 0.02f, 0.01f);
    EXPECT_TRUE(hero().isGrounded());
}

TEST_F(CharacterTest, FallsUnderGravityOffAnEdge) {
    // The floor ends at x = 1; the ground far below catches it.
    load(level(R"({"name": "Below", "position": [0, -30.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]})",
               1));
    settle();
    hero().setMoveInput({1, 0});
    int steps_ = 0;
    while (hero().isGrounded() && steps_ < 100) {
        steps();
        ++steps_;
    }
    ASSERT_FALSE(hero().isGrounded());
    EXPECT_GT(feet().x, 1);
    const float edgeHeight = feet().y;
    steps(25); // half a second
    EXPECT_FALSE(hero().isGrounded());
    EXPECT_NEAR(hero().velocity().y, -20 * 0.52f, 0.5f);
    EXPECT_NEAR(edgeHeight - feet().y, 0.5f * 20 * 0.5f * 0.5f, 0.4f);
    EXPECT_NEAR(hero().velocity().x, 6, 0.1f); // it keeps its run through the air
    steps(100);
    EXPECT_TRUE(hero().isGrounded());
    EXPECT_NEAR(feet().y, -30 + 0.02f, 0.01f);
}

TEST_F(CharacterTest, ReadsTheNamedAxesAndButtonsUnlessToldNotTo) {
    load(level());
    settle();
    ASSERT_TRUE(Input::setAxis("Vertical", 1));
    steps(30);
    EXPECT_GT(feet().z, 2);
    EXPECT_NEAR(hero().velocity().z, 6, 1e-3);

    ASSERT_TRUE(Input::press("Sprint"));
    steps(30);
    EXPECT_NEAR(hero().velocity().z, 10, 1e-3);
    Input::release("Sprint");

    ASSERT_TRUE(Input::press("Jump"));
    steps(5);
    Input::release("Jump");
    EXPECT_FALSE(hero().isGrounded());
    EXPECT_GT(feet().y, 0.3f);
    steps(60);

    hero().acceptsInput = false;
    steps(20);
    const float stopped = feet().z;
    steps(20);
    EXPECT_EQ(feet().z, stopped);
    EXPECT_EQ(hero().velocity(), glm::vec3(0.0f));
    Input::setAxis("Vertical", 0);
}

struct DirectionCase {
    const char* name;
    std::string fields;
    glm::vec3 expected;
};
void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.name;
}

class Forward : public CharacterTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Forward, FollowsTheCameraYawOrTheWorld) {
    const DirectionCase& c = GetParam();
    // A view yawed to look along +X and pitched down: its yaw alone sets the way forward.
    load(level(R"({"name": "View", "position": [0, 5, -5], "rotation": [30, 90, 0]})", 50, c.fields));
    settle();
    hero().setMoveInput({0, 1});
    steps(30);
    EXPECT_NEAR(glm::dot(glm::normalize(hero().velocity()), c.expected), 1, 1e-4);
    EXPECT_NEAR(glm::dot(object("/Hero").forward(), c.expected), 1, 1e-3) << "it turns to face its way";
}

INSTANTIATE_TEST_SUITE_P(
    , Forward,
    ::testing::Values(DirectionCase{"worldAxes", R"("cameraRelative": false)", {0, 0, 1}},
                      DirectionCase{"cameraYaw", R"("camera": "/View")", {1, 0, 0}},
                      // No camera given and none on: the world's axes.
                      DirectionCase{"noCameraAtAll", R"("cameraRelative": true)", {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, HiddenItDoesNothingAndComesBackStandingStill) {
    load(level());
    settle();
    hero().setMoveInput({0, 1});
    steps(50);
    ASSERT_NEAR(hero().velocity().z, 6, 1e-3);
    object("/Hero").setActive(false);
    const glm::vec3 where = feet();
    steps(20);
    EXPECT_EQ(feet(), where);
    EXPECT_EQ(hero().velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(hero().isGrounded());
    object("/Hero").setActive(true);
    steps();
    EXPECT_LT(hero().velocity().z, 1) << "it kept its old speed";
}

TEST_F(CharacterTest, PassesThroughTriggersIsSeenByRaysAndShovesLightBodies) {
    load(level(R"({"name": "Zone", "position": [0, 1, 3], "components": [
          {"type": "BoxCollider", "fields": {"size": [4, 2, 1], "isTrigger": true}}, {"type": "ContactLog"}]},
        {"name": "Crate", "position": [0, 0.5, 8], "components": [
          {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}, {"type": "RigidBody", "fields": {"mass": 1}}]},
        {"name": "Car", "position": [6, 1, 8], "components": [
          {"type": "BoxCollider", "fields": {"size": [2, 2, 4]}}, {"type": "RigidBody", "fields": {"mass": 1200}}]})"));
    settle();
    hero().setMoveInput({0, 1});
    steps(40);
    EXPECT_GT(feet().z, 4) << "the trigger blocked it";
    EXPECT_EQ(log("/Zone").count("triggerEntry"), 1) << "the trigger never noticed it";
    const auto ray = platform::Physics::raycast({0, 1, -5}, {0, 0, 1}, 100, platform::Physics::layerBit(8));
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name(), "Hero");

    steps(60);
    EXPECT_GT(object("/Crate").position().z, 10) << "the crate was not shoved along";

    // Against something heavy it stops, and barely moves it.
    object("/Hero").setPosition({6, 0, 2});
    steps(60);
    EXPECT_LT(feet().z, 8 - 2 - 0.4f + 1e-3f);
    EXPECT_LT(std::abs(object("/Car").position().z - 8), 0.1f);
}

TEST_F(CharacterTest, BadFieldsAreRefusedByName) {
    struct Case {
        std::string fields, message;
    };
    for (const Case& c : {Case{R"("runSpeed": -1)", "runSpeed: must not be negative"},
                          Case{R"("radius": 0)", "radius: must be above 0"},
                          Case{R"("slopeLimit": 90)", "slopeLimit: must be from 0 to below 90 degrees"}}) {
        SCOPED_TRACE(c.fields);
        scene("Physics", R"({"objects": [)" + level("", 50, c.fields) + "]}");
        if (!engine_) start();
        try {
            engine().loadSceneNow("Physics");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("/Hero"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

} // namespace
