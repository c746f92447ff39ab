// The chasing gunner and its tank variant on a real navigation mesh with real physics: it notices the
// avatar through its growing detection sphere, walks up to its stopping distance and fires pairs of shots.
#include "GunnerTestArena.h"

#include "opponents/DamageManager.h"
#include "opponents/RobotAi.h"
#include "opponents/moveTexutreScript.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <set>

namespace opponents_testing {
// Registers the avatar's damage operation under its name, then runs robots through simulated time
// and compares their state with expected distances, speeds and shot times. Tests build a scene
// with arena, add a robot with spawn, and step it with frames or seconds before reading the
// components that on returns. Shots are read from the launcher's counter, and timesOfRises turns
// that counter into moments that can be compared with a start time or with each other. Tests that
// loop over seeds reset engine_ at the end of each round, so references taken in one round must
// not be used in the next.
DECLARE_COMPONENT(ArenaAvatarHealth, platform::Component) {
    type.op("ApplyDamagePlayer", &ArenaAvatarHealth::ApplyDamagePlayer);
}
} // namespace opponents_testing

namespace {

using opponents_testing::ArenaAvatarHealth;
using platform::AnimationController;
using platform::NavigationAgent;
using platform::SceneObject;
using platform::WeaponLauncher;

class ChasingGunnerTest : public opponents_testing::ArenaTest {
  protected:
    // Both the weapon and its current launcher are dereferenced without a check, so the robot must
    // already have them.
    WeaponLauncher& gunOf(SceneObject& robot) { return *on<RobotAi>(robot).weapon->currentLauncher(); }
    // Gaps between consecutive times.
    static std::vector<double> gaps(const std::vector<double>& times) {
        // Starting at index 1 gives one gap fewer than there are times, and an empty list or a
        // single time gives no gaps. Times 0.5, 1.0 and 2.0 give 0.5 and 1.0.
        std::vector<double> out;
        for (std::size_t i = 1; i < times.size(); ++i)
            out.push_back(times[i] - times[i - 1]);
        return out;
    }
    // A gunner `away` units from the avatar along x, left to settle into its stand: it has stopped and
    // fired at least once.
    SceneObject& standingGunner(float away = 20) {
        // The default 20 lies inside both possible stopping distances, 30 and 31, so no approach
        // is needed and 3 s leaves ample time for the first shot. A start at 50 would need about
        // 20 units of walking at 4.5 a second, over 4 s, and would not be standing yet.
        arena(avatar({0, 0, 0}));
        SceneObject& robot = spawn("EnemyGunner", {away, 0, 0}, -90);
        seconds(3);
        return robot;
    }
};

TEST_F(ChasingGunnerTest, ItsStoppingDistanceIsAWhole30Or31WhateverTheSeed) {
    std::set<float> seen;
    // Fixed seeds make the draws repeatable. Four seeds with twelve robots each give 48 draws,
    // enough for the final check to expect both values.
    for (std::uint64_t seed : {1u, 2u, 7u, 12345u}) {
        arena("", seed);
        std::vector<SceneObject*> robots;
        for (int i = 0; i < 12; ++i)
            robots.push_back(&spawn("EnemyGunner", {-60.0f + 10 * i, 0, 40}));
        frames(1);
        for (SceneObject* r : robots) {
            const float d = on<RobotAi>(*r).distance;
            // Exact comparison is sound here because 30 and 31 have exact float values; a
            // fractional draw such as 30.4 would fail.
            EXPECT_TRUE(d == 30 || d == 31) << d;
            EXPECT_EQ(on<NavigationAgent>(*r).stoppingDistance(), d);
            seen.insert(d);
        }
        engine_.reset();
    }
    EXPECT_EQ(seen, (std::set<float>{30, 31})) << "both ends are drawn";
}

TEST_F(ChasingGunnerTest, EveryDrawnDistanceEndsInAStandThatFires) {
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        arena(avatar({0, 0, 0}), seed);
        SceneObject& robot = spawn("EnemyGunner", {50, 0, 0});
        NavigationAgent& agent = on<NavigationAgent>(robot);
        seconds(1); // it notices the avatar and sets off
        ASSERT_FALSE(agent.isStopped());
        int guard = 0;
        // The guard ends the wait after 1200 frames, 20 s at 60 frames a second, so a robot that
        // never stops fails the next check instead of hanging the test. The walk from 50 to about
        // 30 takes roughly 4.5 s.
        while (!agent.isStopped() && ++guard < 60 * 20)
            frames(1);
        EXPECT_TRUE(agent.isStopped()) << "came to rest " << agent.remainingDistance()
                                       << " away, its distance " << on<RobotAi>(robot).distance;
        // The first shot comes 0.5 s into the stand and the second at 1.0 s, so a look at 0.6 s
        // must find exactly one.
        seconds(0.6);
        EXPECT_EQ(gunOf(robot).shots(), 1);
        seen.insert(on<RobotAi>(robot).distance);
        engine_.reset();
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChasingGunnerTest, ItsDetectionSphereGrowsTenAFrameAndNoticesTheAvatarOnlyOnceItReachesIt) {
    arena(avatar({0, 0, 0}));
    SceneObject& robot = spawn("EnemyGunner", {45, 0, 0});
    auto& sphere = on<platform::SphereCollider>(robot);
    RobotAi& ai = on<RobotAi>(robot);
    ASSERT_EQ(ai.maxRadius, 60);
    std::vector<float> radii;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        radii.push_back(sphere.radius());
        // The hit box's near side is 44.5 away, the sphere's centre 1.2 up: nothing before 44.5.
        if (sphere.radius() < 44.5f) {
            // Only radii 10.5 to 40.5 are checked here. From 50.5 on the sphere reaches the hit
            // box, but the loop does not demand the exact frame of notice.
            EXPECT_FALSE(ai.target) << "noticed at radius " << sphere.radius();
        }
    }
    // The radius goes up by 10 while it is still below maxRadius, so it may overshoot: 50.5 is
    // under 60 and grows to 60.5, where it stays.
    EXPECT_EQ(radii, (std::vector<float>{10.5f, 20.5f, 30.5f, 40.5f, 50.5f, 60.5f, 60.5f, 60.5f}));
    frames(2);
    ASSERT_TRUE(ai.target);
    EXPECT_EQ(ai.target.get(), &at("/Avatar/HitBox"));
    EXPECT_TRUE(ai.hasTargetFound());
}

TEST_F(ChasingGunnerTest, ChasesAt4Point5StopsWithinItsDistanceFacingTheAvatarAndFiresPairsHalfASecondApart) {
    arena(avatar({0, 0, 0}));
    SceneObject& robot = spawn("EnemyGunner", {55, 0, 0});
    NavigationAgent& agent = on<NavigationAgent>(robot);
    AnimationController& anim = on<AnimationController>(robot);
    RobotAi& ai = on<RobotAi>(robot);
    WeaponLauncher& gun = gunOf(robot);

    // One second at 4.5 covers at most 4.5 units, so the robot is still about 50 away and must be
    // walking.
    seconds(1);
    ASSERT_TRUE(ai.target);
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 4.5f);
    EXPECT_TRUE(anim.getBool("move"));
    EXPECT_FALSE(anim.getBool("stop"));
    EXPECT_EQ(anim.state(), "Walk");
    EXPECT_EQ(gun.shots(), 0) << "no shot on the move";

    int guard = 0;
    while (!agent.isStopped() && ++guard < 60 * 20)
        frames(1);
    ASSERT_TRUE(agent.isStopped());
    // This is the first frame on which the stop is seen, so later times measured from it can be
    // off by about a frame.
    const double stoppedAt = engine().clock().time();
    EXPECT_LE(agent.remainingDistance(), ai.distance + 0.25f)
        << "it stands at its distance, give or take its braking";
    EXPECT_GT(glm::length(robot.position()), ai.distance - 3) << "it keeps its distance";
    EXPECT_EQ(agent.speed(), 0);
    // The animation is read one frame after the stop is seen, so the two need not change within
    // the same frame.
    frames(1);
    EXPECT_TRUE(anim.getBool("stop"));
    EXPECT_FALSE(anim.getBool("move"));
    EXPECT_EQ(anim.state(), "Idle");
    // Height is left out of the direction to the avatar, and a dot product above 0.99 allows a
    // turn error of about 8 degrees.
    EXPECT_GT(
        glm::dot(robot.forward(), glm::normalize(glm::vec3(-robot.position().x, 0, -robot.position().z))),
        0.99f)
        << "it faces the avatar";

    const std::vector<double> shots = timesOfRises(6.5, [&] { return gun.shots(); });
    ASSERT_GE(shots.size(), 8u);
    EXPECT_NEAR(shots[0] - stoppedAt, 0.5, 1.5 / 60) << "the first shot comes half a second into the stand";
    // Shots at 0.5, 1.0, 2.0 and 2.5 s give gaps 0.5, 1.0 and 0.5: even indexes lie inside a pair,
    // odd ones between pairs. The tolerance is one and a half frames.
    const std::vector<double> between = gaps(shots);
    for (std::size_t i = 0; i < between.size(); ++i)
        EXPECT_NEAR(between[i], i % 2 == 0 ? 0.5 : 1.0, 1.5 / 60) << "gap " << i;
    // The shots are real bullets reaching the avatar.
    EXPECT_GT(on<ArenaAvatarHealth>(at("/Avatar")).total(), 0);
}

TEST_F(ChasingGunnerTest, AGunnerWhoseTargetIsHiddenForgetsItAndFiresNoMore) {
    SceneObject& robot = standingGunner();
    RobotAi& ai = on<RobotAi>(robot);
    WeaponLauncher& gun = gunOf(robot);
    ASSERT_GT(gun.shots(), 0);
    const glm::vec3 destination = on<NavigationAgent>(robot).destination();
    at("/Avatar").setActive(false);
    frames(1);
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.hasTargetFound());
    // The count is taken after the frame that drops the target, so a shot during that frame does
    // not matter. Four seconds then cover more than two 1.5 s firing cycles.
    const int before = gun.shots();
    seconds(4);
    EXPECT_EQ(gun.shots(), before);
    EXPECT_EQ(on<NavigationAgent>(robot).destination(), destination) << "it keeps its last destination";
}

TEST_F(ChasingGunnerTest, StoppingAgainRightAfterSettingOffKeepsOnePairEveryOneAndAHalfSeconds) {
    SceneObject& robot = standingGunner();
    WeaponLauncher& gun = gunOf(robot);
    SceneObject& player = at("/Avatar");
    // The avatar steps out of reach and back twice, each time before the robot's routine has run out.
    for (int i = 0; i < 2; ++i) {
        // From about 20 to -25 is 45 units, beyond either stopping distance, so the robot sets
        // off. Six frames are only 0.1 s, far less than a 1.5 s routine, and moving the avatar
        // back to 0 puts it in range again.
        player.setPosition({-25, 0, 0});
        frames(6);
        ASSERT_FALSE(on<NavigationAgent>(robot).isStopped());
        player.setPosition({0, 0, 0});
        frames(6);
        ASSERT_TRUE(on<NavigationAgent>(robot).isStopped());
    }
    const int before = gun.shots();
    seconds(6);
    // Four pairs in six seconds; each routine left looping beside the next would add as many again.
    EXPECT_NEAR(gun.shots() - before, 8, 1);
}

TEST_F(ChasingGunnerTest, TheTankScrollsItsTracksWhileItDrivesAndStopsThemWhileItStandsFiringBothGuns) {
    arena(avatar({0, 0, 0}));
    SceneObject& tank = spawn("EnemyTank", {58, 0, 0}, -90);
    RobotAi& ai = on<RobotAi>(tank);
    ASSERT_TRUE(ai._istank);
    ASSERT_TRUE(ai.is_tiger);
    auto& left = on<moveTexutreScript>(*ai.leftchain.get());
    auto& right = on<moveTexutreScript>(*ai.rightchain.get());
    NavigationAgent& agent = on<NavigationAgent>(tank);

    seconds(2);
    ASSERT_FALSE(agent.isStopped());
    EXPECT_TRUE(left.enabled());
    EXPECT_TRUE(right.enabled());
    const float rolled = on<platform::MeshRenderer>(left.object()).material().mainTextureOffset.x;
    EXPECT_NEAR(rolled, engine().clock().time() * 0.5, 0.02) << "the pattern moves with the running time";

    int guard = 0;
    while (!agent.isStopped() && ++guard < 60 * 30)
        frames(1);
    ASSERT_TRUE(agent.isStopped());
    seconds(1.6); // the stand's first routine ends
    EXPECT_FALSE(left.enabled());
    EXPECT_FALSE(right.enabled());
    const float held = on<platform::MeshRenderer>(left.object()).material().mainTextureOffset.x;
    seconds(1.5);
    // Exact equality is intended: a track that is switched off must not change its offset at all.
    EXPECT_EQ(on<platform::MeshRenderer>(left.object()).material().mainTextureOffset.x, held);

    WeaponLauncher& cannon = *ai.weapon->currentLauncher();
    WeaponLauncher& pod = *ai.weapon2->currentLauncher();
    EXPECT_GT(cannon.shots(), 0);
    EXPECT_EQ(pod.shots(), cannon.shots()) << "the second gun fires with every shot";
    // Both kinds of shot fly clear of the tank and reach the avatar: the cannon's bullets and the missiles.
    std::set<int> struck;
    for (const auto& hit : on<ArenaAvatarHealth>(at("/Avatar")).hits)
        struck.insert(hit.Damage);
    // The two damage values differ, so finding both in the set shows that each gun's shots
    // arrived, however many hits there were.
    EXPECT_EQ(struck, (std::set<int>{5, 10}));

    // Driving again, the tracks pick up where the running time has got to, not from where they stopped.
    at("/Avatar").setPosition({-60, 0, 0});
    seconds(2);
    ASSERT_FALSE(agent.isStopped());
    EXPECT_TRUE(left.enabled());
    EXPECT_NEAR(on<platform::MeshRenderer>(left.object()).material().mainTextureOffset.x,
                engine().clock().time() * 0.5, 0.02);
}

TEST_F(ChasingGunnerTest, ItsEventOperationsWalkStopAndFireOnTheirOwnTimer) {
    arena(marker("Post", {0, 0, 20}));
    SceneObject& robot = spawn("EnemyGunner", {0, 0, -20});
    frames(2); // no target: it stands
    RobotAi& ai = on<RobotAi>(robot);
    NavigationAgent& agent = on<NavigationAgent>(robot);
    AnimationController& anim = on<AnimationController>(robot);
    ASSERT_TRUE(agent.isStopped());

    ai.target = &at("/Post");
    // No frame runs between these operations and their checks, so each must take effect at once.
    // Move walks at 1.5, slower than the 4.5 of a chase.
    ai.callOperation("Move");
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 1.5f);
    EXPECT_LT(glm::distance(agent.destination(), glm::vec3(0, 0, 20)), 0.1f);
    EXPECT_TRUE(anim.getBool("move"));
    EXPECT_FALSE(anim.getBool("stop"));
    ai.callOperation("stop");
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 0);
    EXPECT_TRUE(anim.getBool("stop"));
    EXPECT_FALSE(anim.getBool("move"));

    // FireOn shoots on its own rhythm, standing or not: after 0.5 s, then every shootDelay.
    ai.target = {};
    WeaponLauncher& gun = gunOf(robot);
    const double from = engine().clock().time();
    ai.callOperation("FireOn");
    // The found flag is true although target was just cleared, so the two are separate state and
    // FireOn needs no target.
    EXPECT_TRUE(ai.hasTargetFound());
    // The window must hold the third shot, at 0.5 plus twice shootDelay, and end before the
    // fourth. With a delay of 1 the shots fall at 0.5, 1.5 and 2.5 s, the next at 3.5 s.
    std::vector<double> shots = timesOfRises(2.7, [&] { return gun.shots(); });
    ASSERT_EQ(shots.size(), 3u);
    for (std::size_t i = 0; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - from, 0.5 + i * ai.shootDelay, 1.5 / 60);
    ai.callOperation("stopFire");
    EXPECT_FALSE(ai.hasTargetFound());
    seconds(3);
    EXPECT_EQ(gun.shots(), 3);
}

TEST_F(ChasingGunnerTest, ItsHealthIsAnEnemyDamageManagerThatBreaksItsModel) {
    arena("");
    SceneObject& robot = spawn("EnemyGunner", {0, 0, 0});
    frames(1);
    EXPECT_EQ(robot.tag(), "Enemy");
    auto& health = on<DamageManager>(robot);
    EXPECT_EQ(health.HP, 151);
    EXPECT_EQ(health.destroyReward, 100);
    EXPECT_TRUE(health.is_Robot);
    EXPECT_EQ(health.destroyObj.get(), robot.findChild("Model"));
    // The reference is taken before the damage because robot itself must not be used once the
    // object is gone; ref can still be tested and then reads as false. Damage of 151 equals the
    // full HP, so one hit is enough.
    const platform::ObjectRef ref(&robot);
    health.ApplyDamage(151);
    seconds(1);
    EXPECT_FALSE(ref);
}

} // namespace
