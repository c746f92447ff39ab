/*
 * Checks how rigid bodies and colliders behave when driven by scene content, by code and by the
 * console. The tests load objects from JSON, advance the world in physics steps of 0.02 s, then
 * compare velocities, positions and overlap queries with values worked out by hand. Impulses show
 * in the velocity at once, while forces need a step to act, so the order of calls and steps
 * matters. The last group loads faulty components and expects an error that names the object and
 * the field.
 */
#include "PhysicsFixture.h"

#include "app/Console.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <glm/geometric.hpp>

using testing_support::PhysicsTest;

namespace {

using BodyTest = PhysicsTest;

// A small 2 kg ball at the origin that ignores gravity.
const char* floatingBall =
    R"({"name": "Ball", "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
    {"type": "RigidBody", "fields": {"useGravity": false, "mass": 2}}]})";

TEST_F(BodyTest, GravityAndDragShapeTheVelocity) {
    // The three objects stand 20 apart so that they can't touch and disturb each other's motion.
    load(
        R"({"name": "Falling", "position": [0, 100, 0], "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}]},
      {"name": "Slowed", "position": [20, 0, 0], "components": [{"type": "SphereCollider"},
        {"type": "RigidBody", "fields": {"useGravity": false, "drag": 1, "velocity": [4, 0, 0]}}]},
      {"name": "Still", "position": [40, 0, 0], "components": [{"type": "SphereCollider"},
        {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    steps(50); // one second
    EXPECT_NEAR(component<platform::RigidBody>("/Falling").velocity().y, -9.81f, 1e-3);
    // Gravity added in steps of 0.02 s differs from the smooth 4.905 m fall by about 9.81 * 0.02 /
    // 2 = 0.1 m, hence the wide tolerance.
    EXPECT_NEAR(object("/Falling").position().y, 100 - 0.5f * 9.81f, 0.15f);
    // A drag of 1 halves the speed each second.
    EXPECT_NEAR(component<platform::RigidBody>("/Slowed").velocity().x, 2.0f, 1e-3);
    EXPECT_EQ(object("/Still").position(), glm::vec3(40, 0, 0));
}

TEST_F(BodyTest, AnImpulseChangesTheVelocityByImpulseOverMassAtOnce) {
    load(floatingBall);
    auto& body = component<platform::RigidBody>("/Ball");
    body.addImpulse({4, 0, -2});
    // Read before any step runs: (4, 0, -2) / 2 kg = (2, 0, -1).
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, -1));
    steps(50);
    EXPECT_NEAR(object("/Ball").position().x, 2.0f, 1e-3);
    EXPECT_NEAR(object("/Ball").position().z, -1.0f, 1e-3);

    // A kinematic body is moved only by code.
    body.setKinematic(true);
    body.addImpulse({10, 0, 0});
    body.addForce({1000, 0, 0});
    steps(5);
    // The ball was still moving at 2 m/s when it became kinematic. That speed alone would have
    // carried it 0.2 m in 5 steps, so it must have stopped counting along with the impulse and the
    // force.
    EXPECT_NEAR(object("/Ball").position().x, 2.0f, 1e-3);
}

// One step of a 100 N explosion with a radius of 4 at the origin, on 2 kg bodies: dv = 100 * share / 2 *
// 0.02.
struct ExplosionCase {
    const char* name;
    glm::vec3 position;
    // Tilts the push as if the centre lay this much lower: with 1, a ball at (2, 0, 0) is pushed
    // along (2, 1, 0). The share still follows the distance to the real centre, 1 - 2 / 4 = 0.5.
    float upwards;
    float share; // of the full force
    // Any length will do, as the test normalizes it, but it must not be zero even where the share
    // is 0: normalizing a zero vector gives NaN, and NaN times 0 is still NaN.
    glm::vec3 direction;
};
// GoogleTest finds this overload by argument lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const ExplosionCase& c, std::ostream* out) {
    *out << c.name;
}

class Explosion : public BodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, PushesAwayFallingOffLinearlyToTheRadius) {
    const ExplosionCase& c = GetParam();
    load(floatingBall);
    object("/Ball").setPosition(c.position);
    // The ball ignores gravity, so this step leaves it at rest and the velocity read later comes
    // from the explosion alone.
    steps(1);
    component<platform::RigidBody>("/Ball").addExplosionForce(100, {0, 0, 0}, 4, c.upwards);
    // The explosion is a force, so it changes the velocity only when a step applies it.
    steps(1);
    const glm::vec3 v = component<platform::RigidBody>("/Ball").velocity();
    // For Near, 1 from the centre, the share is 1 - 1 / 4 = 0.75 and the speed 100 * 0.75 / 2 *
    // 0.02 = 0.75 m/s.
    const glm::vec3 expected =
        glm::normalize(c.direction) * (100 * c.share / 2 * 0.02f) * (c.share > 0 ? 1.0f : 0.0f);
    EXPECT_NEAR(v.x, expected.x, 1e-4);
    EXPECT_NEAR(v.y, expected.y, 1e-4);
    EXPECT_NEAR(v.z, expected.z, 1e-4);
}

// The edges of the falloff matter here. At exactly the radius the share is 0, and beyond it the
// share must stay 0: 1 - 6 / 4 would be negative and pull the ball in. At the centre there is no
// direction away, so the full force goes straight up.
INSTANTIATE_TEST_SUITE_P(Cases, Explosion,
                         ::testing::Values(ExplosionCase{"Near", {1, 0, 0}, 0, 0.75f, {1, 0, 0}},
                                           ExplosionCase{"Halfway", {0, 0, -2}, 0, 0.5f, {0, 0, -1}},
                                           ExplosionCase{
                                               "Diagonal", {2, 2, 0}, 0, 1 - std::sqrt(8.0f) / 4, {1, 1, 0}},
                                           ExplosionCase{"AtTheRadius", {4, 0, 0}, 0, 0, {1, 0, 0}},
                                           ExplosionCase{"Beyond", {6, 0, 0}, 0, 0, {1, 0, 0}},
                                           ExplosionCase{"TiltedUp", {2, 0, 0}, 1, 0.5f, {2, 1, 0}},
                                           ExplosionCase{"AtTheCentre", {0, 0, 0}, 0, 1, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pile of boxes knocked about: the same scene and the same calls give the same numbers, bit for bit.
TEST_F(BodyTest, TheSameRunTwiceGivesIdenticalPositions) {
    std::string objects =
        R"({"name": "Ground", "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]})";
    // Offsets and tilts differ from box to box so that the pile falls unevenly: Box4 starts at x =
    // 0.3, y = 5.9, turned 44 degrees.
    for (int i = 0; i < 8; ++i)
        objects += R"(, {"name": "Box)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(0.3 * (i % 3)) + ", " + std::to_string(1.5 + 1.1 * i) +
                   R"(, 0], "rotation": [)" + std::to_string(11 * i) +
                   R"(, 7, 3], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]})";
    auto run = [&] {
        // Each run needs a new engine; anything kept from the first would make the second start
        // from another state.
        engine_.reset();
        load(objects);
        // 150 frames of 1/60 s make 2.5 s. A frame is shorter than a physics step, so the two
        // don't line up, and that pattern has to repeat as well.
        for (int f = 0; f < 150; ++f) {
            if (f == 60)
                for (int i = 0; i < 8; ++i)
                    component<platform::RigidBody>("/Box" + std::to_string(i))
                        .addExplosionForce(3000, {0.5f, 0, 0.5f}, 10, 1);
            engine().frame(1.0 / 60.0);
        }
        std::vector<glm::vec3> placements;
        for (int i = 0; i < 8; ++i) {
            placements.push_back(object("/Box" + std::to_string(i)).position());
            placements.push_back(object("/Box" + std::to_string(i)).eulerAngles());
        }
        return placements;
    };
    const auto first = run();
    const auto second = run();
    // Compared without a tolerance, as the smallest difference would grow with every later
    // contact.
    EXPECT_EQ(first, second);
    // And the pile did move: the explosion scattered it.
    EXPECT_GT(glm::length(first[0] - glm::vec3(0, 1.5, 0)), 0.5f);
}

TEST_F(BodyTest, TheConsoleReadsAndChangesCollidersAndBodies) {
    load(R"({"name": "Ball", "position": [3, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    app::Console console(engine(), 1.0 / 60.0);
    auto run = [&](const std::string& line) { return console.execute(line).line(); };
    EXPECT_EQ(run("get /Ball:SphereCollider.radius"), "0.5");
    EXPECT_EQ(run("get /Ball:SphereCollider.isTrigger"), "false");
    EXPECT_EQ(run("get /Ball:SphereCollider.center"), "(0, 0, 0)");
    EXPECT_EQ(run("expect /Ball:RigidBody.isKinematic == false"), "ok");
    // The ball reaches from x = 3 down to 2.5, outside the query's radius of 2. With a radius of
    // 1.5 it reaches down to 1.5 and is found.
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, 2).empty());

    EXPECT_EQ(run("set /Ball:SphereCollider.radius 1.5"), "ok");
    EXPECT_EQ(platform::Physics::overlapSphere({0, 0, 0}, 2).size(), 1u); // the world took the new size
    EXPECT_EQ(run("set /Ball:SphereCollider.enabled false"), "ok");
    // A disabled collider leaves the queries at once; no step runs in between.
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, 2).empty());

    EXPECT_EQ(run("set /Ball:RigidBody.velocity (1, 2, 3)"), "ok");
    EXPECT_EQ(run("get /Ball:RigidBody.velocity"), "(1, 2, 3)");
    EXPECT_EQ(run("call /Ball:RigidBody addImpulse (1, 0, 0)"), "ok");
    // The impulse adds (1, 0, 0) to the velocity set before, which means a mass of 1 when the
    // scene gives none.
    EXPECT_EQ(run("get /Ball:RigidBody.velocity"), "(2, 2, 3)");
    EXPECT_EQ(run("set /Ball:RigidBody.isKinematic true"), "ok");
    EXPECT_EQ(run("step 3"), "ok");
    EXPECT_EQ(run("expect /Ball.position ~= (3, 0, 0)"), "ok"); // kinematic: it stays put
    EXPECT_EQ(run("call /Ball:RigidBody addExplosionForce 10 (0, 0, 0) 5 0"), "ok");
    EXPECT_EQ(run("set /Ball:SphereCollider.radius -1"), "ok"); // refused with a warning
    // At run time a bad value is dropped and the old one stays, though the command answers ok. The
    // same value in a scene stops the load, as ContentChecks shows.
    EXPECT_EQ(run("get /Ball:SphereCollider.radius"), "1.5");
}

TEST_F(BodyTest, ARestingBodySleepsAndWakesWhenWhatHoldsItUpGoes) {
    load(R"({"name": "Ground", "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
      {"name": "Crate", "position": [0, 2, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]})");
    steps(250);
    // Without this the later check for being awake would prove nothing.
    ASSERT_TRUE(component<platform::RigidBody>("/Crate").isSleeping());
    // The ground's top is at 0.5 and the crate's centre half a metre above it.
    EXPECT_NEAR(object("/Crate").position().y, 1.0f, 0.02f);
    object("/Ground").setActive(false);
    steps(25);
    // A sleeping body isn't moved by gravity, so the crate would hang in the air if losing its
    // support didn't wake it. Half a second of falling covers about 1.2 m, from 1.0 to below 0.
    EXPECT_FALSE(component<platform::RigidBody>("/Crate").isSleeping());
    EXPECT_LT(object("/Crate").position().y, 0.0f);
}

TEST_F(BodyTest, AKinematicBodyMovedByCodePushesADynamicOneAndIsNotPushedBack) {
    load(R"({"name": "Paddle", "position": [-2, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "RigidBody", "fields": {"isKinematic": true}}]},
      {"name": "Puck", "components": [{"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    for (int i = 0; i < 30; ++i) {
        object("/Paddle").setPosition({-2 + 0.05f * static_cast<float>(i + 1), 0, 0}); // 2.5 m/s
        // One step for each move: the body's velocity is the distance moved over the step, 0.05 /
        // 0.02 = 2.5.
        steps(1);
    }
    // The tolerance is tight because the paddle must end exactly where code put it, -2 + 30 *
    // 0.05, whatever it hit.
    EXPECT_NEAR(object("/Paddle").position().x, -0.5f, 1e-5);
    EXPECT_GT(component<platform::RigidBody>("/Puck").velocity().x, 2.0f);
    EXPECT_NEAR(component<platform::RigidBody>("/Paddle").velocity().x, 2.5f, 1e-3);
    EXPECT_GT(object("/Puck").position().x, 0.4f);
}

// A kinematic body turned and moved by code each step stays the same body, so its velocity comes from each
// move (a body built afresh would start the step at rest). A turn never leaves its scale exactly 1.
class TurningPaddle : public BodyTest, public ::testing::WithParamInterface<float> {};

TEST_P(TurningPaddle, MovedByCodeKeepsItsBodyAndItsVelocity) {
    load(R"({"name": "Paddle", "position": [-2, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "RigidBody", "fields": {"isKinematic": true}}]})");
    // The body enters the world at rest here, so that the first move already has a place to be
    // measured from.
    steps(1);
    platform::SceneObject& paddle = object("/Paddle");
    for (int i = 1; i <= 10; ++i) {
        // The angle is absolute, not added to the last one: at 7 degrees a step, step 3 sets 21.
        paddle.setEulerAngles({0, GetParam() * static_cast<float>(i), 0});
        paddle.setPosition({-2 + 0.05f * static_cast<float>(i), 0, 0});
        steps(1);
        // Checked after each step, since a body rebuilt midway could have its speed back by the
        // end.
        ASSERT_NEAR(component<platform::RigidBody>("/Paddle").velocity().x, 2.5f, 1e-3) << "step " << i;
    }
}

// Degrees turned per step.
INSTANTIATE_TEST_SUITE_P(Turns, TurningPaddle, ::testing::Values(0.0f, 7.0f, 30.0f, 45.0f));

TEST_F(BodyTest, RescalingAnObjectResizesItsCollider) {
    load(
        R"({"name": "Ball", "position": [3, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 1}}]})");
    // The ball spans x = 2 to 4, so a query of radius 1.5 misses it.
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, 1.5f).empty());
    object("/Ball").setLocalScale({2, 1, 1}); // the largest axis counts for a sphere
    steps(1);
    // Doubled, the radius is 2 and the ball reaches x = 1, where it just touches the query's
    // sphere. Touching counts as overlap.
    EXPECT_EQ(platform::Physics::overlapSphere({0, 0, 0}, 1.0f).size(), 1u);
}

struct BadContent {
    const char* name;
    // Pasted as it stands between the brackets of the component list, so it must be valid JSON.
    const char* components;
    const char* where; // what the message must name
};
void PrintTo(const BadContent& c, std::ostream* out) {
    *out << c.name;
}

class ContentChecks : public BodyTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentChecks, FailTheLoadNamingTheField) {
    scene("Bad",
          R"({"objects": [{"name": "Thing", "components": [)" + std::string(GetParam().components) + "]}]}");
    // Started outside the try block, so that only an error from loading the scene can satisfy the
    // test.
    start();
    try {
        engine().loadSceneNow("Bad");
        FAIL() << "the scene loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/Thing"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().where));
    }
}

// The faults differ in kind: values out of range, a point count that isn't a multiple of three, a
// misspelt key inside a box, a number where a vector belongs, and a type that can't be created.
// For a fault inside a list the message names the field that holds the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentChecks,
    ::testing::Values(
        BadContent{"NegativeRadius", R"({"type": "SphereCollider", "fields": {"radius": -1}})",
                   "SphereCollider.radius"},
        BadContent{"NegativeSize", R"({"type": "BoxCollider", "fields": {"size": [1, -1, 1]}})",
                   "BoxCollider.size"},
        BadContent{"NoSuchAxis", R"({"type": "CapsuleCollider", "fields": {"axis": 3}})",
                   "CapsuleCollider.axis"},
        BadContent{"HalfATriangle",
                   R"({"type": "MeshCollider", "fields": {"triangles": [[0, 0, 0], [1, 0, 0]]}})",
                   "MeshCollider.triangles"},
        BadContent{"BadMeshBox", R"({"type": "MeshCollider", "fields": {"boxes": [{"sise": [1, 1, 1]}]}})",
                   "MeshCollider.boxes"},
        BadContent{"NoMass", R"({"type": "RigidBody", "fields": {"mass": 0}})", "RigidBody.mass"},
        BadContent{"VelocityAsNumber", R"({"type": "RigidBody", "fields": {"velocity": 3}})",
                   "RigidBody.velocity"},
        BadContent{"AbstractCollider", R"({"type": "Collider"})", "Collider"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
