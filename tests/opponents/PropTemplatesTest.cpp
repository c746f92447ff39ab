/*
 * Places the shipped prop templates in small scenes and checks what they do to the objects around
 * them: teleporting, blasting, swinging open and spinning. A test loads its scene first, then
 * places a prop, then advances the engine by steps or by seconds of game time before looking at
 * the result. Props that remove themselves are followed by handle or by path, since a reference to
 * them would not outlive them. The teleport pads are tried a second time in the full game, with
 * the real robot instead of a plain sphere.
 */
#include "../level/GameplayFixture.h"
#include "../platform/physics/PhysicsFixture.h"

#include "opponents/DoorAnimHandler.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/shatter/MeshShatter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <string>

using platform::SceneObject;

namespace {

// The props as the game ships them, placed in a small scene of the test's own.
class PropTemplatesTest : public testing_support::PhysicsTest {
  protected:
    // Links the shipped folders into the test's own content directory, so the templates find their
    // models, clips and sounds. The directory must not hold these names yet: creating a link over
    // an existing one throws.
    void SetUp() override {
        PhysicsTest::SetUp();
        const std::filesystem::path shipped = STAGSHIFT_SOURCE_CONTENT_DIR;
        for (const char* folder : {"templates", "models", "animations", "audio"})
            std::filesystem::create_directory_symlink(shipped / folder, content_.path() / folder);
    }
    // The rotation is the identity, written with w first. A missing template throws, so the test
    // fails with its name and never uses a null object.
    SceneObject& place(const char* name, glm::vec3 at) {
        SceneObject* o = engine().instantiate({name}, at, {1, 0, 0, 0});
        if (!o) throw std::runtime_error(std::string("no template ") + name);
        return *o;
    }
    // Runs whole frames until the game clock has moved on by the given time. The small slack
    // absorbs rounding in the summed sixtieths: without it, 0.5 s could take a 31st frame when the
    // sum lands a hair below the end.
    void runFor(double seconds) {
        const double end = platform::Time::sinceStart() + seconds;
        while (platform::Time::sinceStart() < end - 1e-9)
            engine().frame(1.0 / 60.0);
    }
};

TEST_F(PropTemplatesTest, TheTeleportPadPairSendsTheAvatarAcrossAndNotStraightBack) {
    load(R"({"name": "Avatar", "tag": "Player", "position": [0, 0.5, -20], "components": [
              {"type": "SphereCollider", "fields": {"radius": 0.4}},
              {"type": "RigidBody", "fields": {"useGravity": false}}]},
            {"name": "Walker", "tag": "Enemy", "position": [0, 0.5, -40], "components": [
              {"type": "SphereCollider", "fields": {"radius": 0.4}},
              {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    SceneObject& pair = place("TeleportPad", {100, 0, 0});
    SceneObject& padA = *pair.findChild("PadA");
    SceneObject& padB = *pair.findChild("PadB");
    steps(2);

    object("/Avatar").setPosition(padA.position() + glm::vec3(0, 0.5, 0));
    // Stands 0.8 to the side, the sum of both radii, so the two spheres touch without overlapping
    // and neither should push the other off its place.
    object("/Walker").setPosition(padA.position() + glm::vec3(0.8, 0.5, 0));
    // Far longer than one crossing needs. The avatar arrives on PadB, so a pad that sent arrivals
    // back would have done so by now.
    steps(60);
    EXPECT_LT(glm::distance(object("/Avatar").position(), padB.position() + glm::vec3(0, 1, 0)), 0.01f);
    EXPECT_LT(glm::distance(object("/Walker").position(), padA.position() + glm::vec3(0.8, 0.5, 0)), 0.01f)
        << "only the avatar teleports";

    // Off PadB and on again: back to PadA.
    object("/Avatar").setPosition(padB.position() + glm::vec3(0, 0.5, -10));
    // These steps let PadB notice that the avatar has left; only then does the next arrival count
    // as a new one.
    steps(3);
    object("/Avatar").setPosition(padB.position() + glm::vec3(0, 0.5, 0));
    steps(3);
    EXPECT_LT(glm::distance(object("/Avatar").position(), padA.position() + glm::vec3(0, 1, 0)), 0.01f);
}

TEST_F(PropTemplatesTest, ABarrelBlastShattersItsShellPushesWhatIsNearAndIsGoneAfterOneAndAHalfSeconds) {
    load(R"({"name": "Shatterer", "components": [{"type": "MeshShatter"}]},
            {"name": "Crate", "position": [2, 0.6, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.6]}},
              {"type": "RigidBody", "fields": {"useGravity": false, "mass": 5}}]})");
    steps(1);
    // Throws away earlier events, so the explosion sound looked for below can only come from the
    // blast.
    engine().events().drain();
    SceneObject& blast = place("BarrelBlast", {0, 0, 0});
    // Copied while the blast exists, because its reference cannot be used once it has been
    // removed.
    const std::string path = blast.path();
    steps(3);
    EXPECT_EQ(platform::MeshShatter::current()->requests(), 1);
    // The crate lies at x = 2 and the blast at the origin, so a push away from it shows as
    // velocity along +x.
    EXPECT_GT(object("/Crate").getComponent<platform::RigidBody>()->velocity().x, 0.5f);
    bool heard = false;
    for (const auto& e : engine().events().drain())
        heard = heard || (e["kind"] == "sound" && e["clip"] == "explosion_big");
    EXPECT_TRUE(heard);
    // With the three steps before it, this ends a little after 1.3 s, before the removal at 1.5 s.
    // The 0.3 s that follow carry the clock past it.
    runFor(1.3);
    EXPECT_NE(engine().findPath(path), nullptr);
    runFor(0.3);
    EXPECT_EQ(engine().findPath(path), nullptr);
}

TEST_F(PropTemplatesTest, TheDoorSwingsOpenWhenItsAnimationIsSwitchedOnAndStaysOpen) {
    load(R"({"name": "Ground"})");
    SceneObject& door = place("Door", {0, 0, 0});
    auto* controller = door.getComponent<platform::AnimationController>();
    runFor(1.0);
    EXPECT_NEAR(door.findChild("Panel")->localRotation().w, 1.0f, 1e-4f) << "shut until told";

    door.getComponent<DoorAnimHandler>()->callOperation("SetAnimStatusTrue");
    runFor(1.5);
    EXPECT_FALSE(controller->enabled()) << "the clip's last event stops it, open";
    const glm::vec3 panelFacing = door.findChild("Panel")->forward();
    // The angle is measured from +z towards +x, so an unturned panel gives 0 and one facing about
    // (-0.98, 0, -0.17) gives -100.
    EXPECT_NEAR(glm::degrees(std::atan2(panelFacing.x, panelFacing.z)), -100.0f, 0.5f);
}

TEST_F(PropTemplatesTest, ThePickupStandSpinsItsGem) {
    load(R"({"name": "Ground"})");
    SceneObject& stand = place("PickupStand", {0, 0, 0});
    runFor(0.2);
    const float before = stand.findChild("Gem")->eulerAngles().y;
    runFor(0.5);
    // 50 degrees in 0.5 s is 100 a second. The plain difference holds only while the angle does
    // not wrap past 360 between the two readings.
    EXPECT_NEAR(stand.findChild("Gem")->eulerAngles().y - before, 50.0f, 0.5f);
}

TEST_F(PropTemplatesTest, AShotBlowsABarrelAndItsBlastSetsOffTheNextOneButNotAFarOne) {
    load(R"({"name": "Shatterer", "components": [{"type": "MeshShatter"}]})");
    // Handles are used because two of the three barrels are removed during the test; a handle then
    // yields null.
    const platform::ObjectRef first = &place("ExplosiveBarrel", {0, 0, 0});
    const platform::ObjectRef near = &place("ExplosiveBarrel", {2.5f, 0, 0});
    const platform::ObjectRef far = &place("ExplosiveBarrel", {12, 0, 0});
    steps(2);
    // The avatar's slug, fired from 4 m away along +z.
    ASSERT_NE(engine().instantiate({"PlayerBullet0"}, {0, 0.6f, -4}, {1, 0, 0, 0}), nullptr);
    runFor(0.5);
    EXPECT_EQ(first.get(), nullptr) << "the barrel that was shot is gone";
    runFor(0.5);
    EXPECT_EQ(near.get(), nullptr) << "its blast set off the one beside it";
    EXPECT_NE(far.get(), nullptr) << "one 12 m away stands";
    int blasts = 0;
    // Only 1 s has passed since the shot and a blast lasts 1.5 s, so both are still in the scene
    // to be counted. A longer wait above would lose the first.
    for (const SceneObject* o : engine().roots())
        blasts += o->name() == "BarrelBlast";
    EXPECT_EQ(blasts, 2);
}

// In the city, with the robot as the game builds it: its body carries the "Player" tag, its hit box does not.
class TeleportPadInPlayTest : public GameplayTest {};

TEST_F(TeleportPadInPlayTest, TheRobotStepsOnAPadAndComesOutAtTheOther) {
    play(4, 1);
    SceneObject& robot = at("/Player");
    ASSERT_TRUE(robot.activeInHierarchy());
    const glm::vec3 start = robot.position();
    // Turned a quarter, so that the pair lies along the robot's street.
    SceneObject* pair = engine_->instantiate({"TeleportPad"}, start + glm::vec3(0, 0, 6),
                                             glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ASSERT_NE(pair, nullptr);
    frames(2);
    robot.setPosition(pair->findChild("PadA")->position() + glm::vec3(0, 0.2f, 0));
    frames(10);
    const glm::vec3 padB = pair->findChild("PadB")->position();
    // Height is left out, so only the place on the ground decides whether the robot has come out
    // at PadB.
    EXPECT_LT(glm::distance(glm::vec2(robot.position().x, robot.position().z), glm::vec2(padB.x, padB.z)),
              0.5f);
    // Two seconds of standing still on PadB, without stepping off, must not trigger the way back.
    seconds(2);
    EXPECT_LT(glm::distance(glm::vec2(robot.position().x, robot.position().z), glm::vec2(padB.x, padB.z)),
              0.5f)
        << "standing on PadB, it is not sent back";
}

} // namespace
