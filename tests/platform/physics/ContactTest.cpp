#include "PhysicsFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

using testing_support::ContactLog;
using testing_support::PhysicsTest;

namespace {

using ContactTest = PhysicsTest;

// One of the two moves at 5 m/s along X through the other, starting 3 m away: first the ball through a fixed
// zone, then a zone carried by a body over a fixed ball.
struct PassCase {
    const char* name;
    const char* zoneBody;
    const char* ballBody;
    const char* mover;
};
void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.name;
}

const char* moving = R"(, {"type": "RigidBody", "fields": {"useGravity": false, "velocity": [5, 0, 0]}})";

class PassThrough : public ContactTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThrough, EntersOnceStaysEveryStepInsideAndExitsOnce) {
    const PassCase& c = GetParam();
    const bool ballMoves = std::string(c.mover) == "/Ball";
    load(R"({"name": "Zone", "position": [)" + std::string(ballMoves ? "0" : "-3") +
         R"(, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}}, {"type": "ContactLog"})" +
         c.zoneBody + R"(]}, {"name": "Ball", "position": [)" + (ballMoves ? "-3" : "0") +
         R"(, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.25}}, {"type": "ContactLog"})" +
         c.ballBody + "]}");
    steps(80);

    for (const char* path : {"/Zone", "/Ball"}) {
        SCOPED_TRACE(path);
        const ContactLog& log = this->log(path);
        ASSERT_EQ(log.count("triggerEntry"), 1);
        ASSERT_EQ(log.count("triggerExit"), 1);
        EXPECT_EQ(log.count("collisionEntry"), 0);
        const int entry = log.stepsOf("triggerEntry")[0];
        const int exit = log.stepsOf("triggerExit")[0];
        // Every step from the entry on, until the exit, and no other.
        std::vector<int> expected(static_cast<std::size_t>(exit - entry));
        std::iota(expected.begin(), expected.end(), entry);
        EXPECT_EQ(log.stepsOf("triggerStay"), expected);
        // 2.5 m of overlap (the box and the ball's width) at 0.1 m a step, after 1.75 m of approach.
        EXPECT_NEAR(exit - entry, 25, 1);
        EXPECT_NEAR(entry, 18, 1);
        EXPECT_EQ(log.first("triggerEntry")->point, glm::vec3(0.0f)); // triggers carry no contact point
    }
    EXPECT_EQ(log("/Zone").first("triggerEntry")->other, "Ball");
    EXPECT_EQ(log("/Ball").first("triggerEntry")->other, "Zone");
    // A trigger does not push: the mover went straight through at its own speed.
    EXPECT_NEAR(object(c.mover).position().x, -3 + 5 * 80 * 0.02, 1e-3);
    EXPECT_NEAR(object(c.mover).position().y, 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Movers, PassThrough,
                         ::testing::Values(PassCase{"BallThroughZone", "", moving, "/Ball"},
                                           PassCase{"ZoneOverBall", moving, "", "/Zone"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ABallDroppedOnAStaticBoxCollidesOnceRestsThenExitsWhenItLeaves) {
    load(R"({"name": "Ground", "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}, {"type": "ContactLog"}]},
      {"name": "Ball", "position": [0, 3, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "RigidBody"}, {"type": "ContactLog"}]})");
    steps(100);

    const ContactLog& ball = log("/Ball");
    const ContactLog& ground = log("/Ground");
    ASSERT_EQ(ball.count("collisionEntry"), 1);
    ASSERT_EQ(ground.count("collisionEntry"), 1);
    EXPECT_EQ(ball.count("collisionExit") + ground.count("collisionExit"), 0); // resting is still touching
    EXPECT_EQ(ball.count("triggerEntry") + ball.count("triggerStay"), 0);

    const auto& onBall = *ball.first("collisionEntry");
    const auto& onGround = *ground.first("collisionEntry");
    EXPECT_EQ(onBall.other, "Ground");
    EXPECT_FALSE(onBall.otherBodyKnown); // the ground is static
    EXPECT_TRUE(onGround.otherBodyKnown);
    // Each normal points from the other party toward the receiver.
    EXPECT_GT(glm::dot(onBall.normal, glm::vec3(0, 1, 0)), 0.99f);
    EXPECT_GT(glm::dot(onGround.normal, glm::vec3(0, -1, 0)), 0.99f);
    EXPECT_NEAR(onBall.point.y, 0.5f, 0.05f);
    // A 2 m fall meets the ground at about sqrt(2 g h) = 6.26 m/s.
    EXPECT_NEAR(onBall.relativeVelocity.y, -6.26f, 0.3f);
    EXPECT_NEAR(onGround.relativeVelocity.y, 6.26f, 0.3f);
    EXPECT_NEAR(object("/Ball").position().y, 1.0f, 0.02f);

    component<platform::RigidBody>("/Ball").addImpulse({0, 8, 0});
    steps(20);
    EXPECT_EQ(ball.count("collisionExit"), 1);
    EXPECT_EQ(ground.count("collisionExit"), 1);
    EXPECT_EQ(ball.first("collisionExit")->other, "Ground");
    EXPECT_GT(object("/Ball").position().y, 1.5f);
}

TEST_F(ContactTest, AChildColliderMovesItsBodyAndBothObjectsHearTheCollision) {
    load(R"({"name": "Ground", "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}, {"type": "ContactLog"}]},
      {"name": "Car", "position": [0, 4, 0], "components": [{"type": "RigidBody"}, {"type": "ContactLog"}],
       "children": [{"name": "Bumper", "position": [0, -1, 0], "components": [
         {"type": "BoxCollider"}, {"type": "ContactLog"}]}]})");
    steps(120);

    EXPECT_EQ(log("/Car").count("collisionEntry"), 1);
    EXPECT_EQ(log("/Car/Bumper").count("collisionEntry"), 1);
    ASSERT_EQ(log("/Ground").count("collisionEntry"), 1);
    EXPECT_EQ(log("/Ground").first("collisionEntry")->other, "Bumper");
    EXPECT_EQ(component<platform::Collider>("/Car/Bumper").attachedBody(),
              &component<platform::RigidBody>("/Car"));
    // The bumper's bottom rests on the ground's top (0.5): the car sits 1.5 m above that.
    EXPECT_NEAR(object("/Car").position().y, 2.0f, 0.02f);
    EXPECT_NEAR(object("/Car/Bumper").position().y, 1.0f, 0.02f);
}

// While no component could hear a contact, none is tracked; the first listener then hears what touches.
TEST_F(ContactTest, AListenerAddedToAWorldWithoutAnyHearsTheTouchesAlreadyThere) {
    load(R"({"name": "Ground", "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
      {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]},
      {"name": "Zone", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 3, 3], "isTrigger": true}}]})");
    steps(10);
    auto& log = object("/Ball").addComponent<ContactLog>();
    steps(1);
    EXPECT_EQ(log.count("collisionEntry"), 1);
    EXPECT_EQ(log.count("triggerEntry"), 1);
    EXPECT_EQ(log.count("triggerStay"), 1);
    steps(5);
    EXPECT_EQ(log.count("collisionEntry"), 1);
    EXPECT_EQ(log.count("triggerStay"), 6);
    EXPECT_EQ(log.count("collisionExit") + log.count("triggerExit"), 0);
}

// A trigger told which layers it meets hears only those; the others pass as if it were not there.
TEST_F(ContactTest, ATriggerMeetsOnlyTheLayersItIsToldOf) {
    load(R"({"name": "Sensor", "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 5, "isTrigger": true, "meetsLayers": 256}},
        {"type": "ContactLog"}]},
      {"name": "Wanted", "layer": 8, "position": [1, 0, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
      {"name": "Other", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "OtherSensor", "position": [0, 1, 0], "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 5, "isTrigger": true, "meetsLayers": 256}}]})");
    steps(2);
    const auto& log = component<ContactLog>("/Sensor");
    ASSERT_EQ(log.count("triggerEntry"), 1);
    EXPECT_EQ(log.first("triggerEntry")->other, "Wanted");
}

// Which pairs report anything: triggers need one moving side, collisions one dynamic side.
struct PairCase {
    std::string name;
    std::string first;  // components of A, at the origin
    std::string second; // components of B, overlapping A
    int triggerEntries;
    int collisionEntries;
};
void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string solid = R"({"type": "BoxCollider"})";
const std::string trigger = R"({"type": "BoxCollider", "fields": {"isTrigger": true}})";
const std::string kinematic = R"(, {"type": "RigidBody", "fields": {"isKinematic": true}})";
const std::string floating = R"(, {"type": "RigidBody", "fields": {"useGravity": false}})";

class PairRules : public ContactTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, ReportOnlyWhereSomethingMoves) {
    const PairCase& c = GetParam();
    load(R"({"name": "A", "components": [)" + c.first + R"(, {"type": "ContactLog"}]},
      {"name": "B", "position": [0.5, 0, 0], "components": [)" +
         c.second + "]}");
    steps(5);
    EXPECT_EQ(log("/A").count("triggerEntry"), c.triggerEntries);
    EXPECT_EQ(log("/A").count("collisionEntry"), c.collisionEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRules,
    ::testing::Values(PairCase{"TwoStaticSolids", solid, solid, 0, 0},
                      PairCase{"StaticTriggerOnStaticSolid", trigger, solid, 0, 0},
                      PairCase{"StaticTriggerOnKinematicSolid", trigger, solid + kinematic, 1, 0},
                      PairCase{"KinematicTriggerOnStaticSolid", trigger + kinematic, solid, 1, 0},
                      PairCase{"KinematicSolidOnStaticSolid", solid + kinematic, solid, 0, 0},
                      PairCase{"DynamicSolidOnStaticSolid", solid + floating, solid, 0, 1},
                      PairCase{"StaticTriggerOnDynamicSolid", trigger, solid + floating, 1, 0},
                      PairCase{"TriggerOnKinematicTrigger", trigger, trigger + kinematic, 1, 0}),
    [](const auto& info) { return info.param.name; });

} // namespace
