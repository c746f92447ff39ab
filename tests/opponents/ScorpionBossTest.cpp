// The scorpion boss on a real navigation mesh: it walks to the target its level gives it, keeps a random
// distance, fires on its own rhythm, and once that target is gone it never takes another.
#include "GunnerTestArena.h"

#include "opponents/DamageManager.h"
#include "opponents/ScorpionBossAi.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <set>

namespace {

using platform::AnimationController;
using platform::NavigationAgent;
using platform::SceneObject;
using platform::WeaponLauncher;

class ScorpionBossTest : public opponents_testing::ArenaTest {
  protected:
    // A boss at `from` given the marker /Target at `to` before its first frame.
    SceneObject& bossAiming(glm::vec3 from, glm::vec3 to, const std::string& more = "") {
        // The marker comes first, and the comma is added only when more objects follow, because a
        // trailing comma would spoil the scene's JSON list.
        arena(marker("Target", to) + (more.empty() ? "" : ", " + more));
        SceneObject& boss = spawn("ScorpionBoss", from);
        on<ScorpionBossAi>(boss).target = &at("/Target");
        return boss;
    }
    WeaponLauncher& stinger(SceneObject& boss) { return *on<ScorpionBossAi>(boss).weapon->currentLauncher(); }
};

TEST_F(ScorpionBossTest, ItsDistanceIsAWholeNumberFrom10To19) {
    std::set<float> seen;
    arena("");
    std::vector<SceneObject*> bosses;
    // Fifteen bosses to a row, 12 apart in x, with rows 20 apart in z: number 16 stands at x -78,
    // z -40. If the ten distances are equally likely, 60 draws miss a given one about once in 550
    // runs (0.9 to the power 60), so the check that both ends appear is very unlikely to fail by
    // chance.
    for (int i = 0; i < 60; ++i)
        bosses.push_back(&spawn("ScorpionBoss", {-90.0f + 12 * (i % 15), 0, -60.0f + 20 * (i / 15)}));
    frames(1);
    for (SceneObject* b : bosses) {
        const float d = on<ScorpionBossAi>(*b).distance;
        EXPECT_EQ(d, std::floor(d));
        EXPECT_GE(d, 10);
        EXPECT_LE(d, 19);
        EXPECT_EQ(on<NavigationAgent>(*b).stoppingDistance(), d);
        seen.insert(d);
    }
    EXPECT_TRUE(seen.count(10) && seen.count(19)) << "both ends are drawn";
}

TEST_F(ScorpionBossTest, FiresFirstAfterThreeSecondsThenEveryShootDelay) {
    SceneObject& boss = bossAiming({0, 0, 0}, {0, 0, 8});
    WeaponLauncher& gun = stinger(boss);
    const float delay = on<ScorpionBossAi>(boss).shootDelay;
    // The target is 8 away, below the smallest distance of 10, so the boss has no need to walk.
    // The window covers shots at 3 s and at one, two and three delays after it; the extra 0.2 s
    // lets the fourth land without reaching a fifth.
    const std::vector<double> shots = timesOfRises(3 + 3 * delay + 0.2, [&] { return gun.shots(); });
    ASSERT_EQ(shots.size(), 4u);
    // One and a half frames at 60 a second, since a shot can only fall on a frame.
    EXPECT_NEAR(shots[0], 3.0, 1.5 / 60);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], delay, 1.5 / 60);
}

TEST_F(ScorpionBossTest, WalksAtItsAgentsOwnSpeedUntilItFirstStopsThenResumesAt3Point5) {
    // The target is 100 away, so even the longest distance of 19 leaves 81 to walk, and the boss
    // is still on its way after two seconds.
    SceneObject& boss = bossAiming({-60, 0, 0}, {40, 0, 0});
    NavigationAgent& agent = on<NavigationAgent>(boss);
    AnimationController& anim = on<AnimationController>(boss);
    const float ownSpeed = agent.speed();
    // If the two speeds were equal, the last speed check could not tell a resumed walk from the
    // first one.
    ASSERT_NE(ownSpeed, 3.5f);
    seconds(2);
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), ownSpeed);
    const float walked = boss.position().x + 60;
    EXPECT_NEAR(walked, ownSpeed * 2, 1.0) << "it really walks at that speed";

    int guard = 0;
    // The cap of 3600 frames, one minute, turns a boss that never stops into a failed assertion
    // instead of an endless loop.
    while (!agent.isStopped() && ++guard < 60 * 60)
        frames(1);
    ASSERT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 0);
    frames(1);
    EXPECT_TRUE(anim.getBool("stop"));
    EXPECT_FALSE(anim.getBool("move"));
    EXPECT_EQ(anim.state(), "Idle");
    EXPECT_LT(glm::distance(boss.position(), glm::vec3(40, 0, 0)), on<ScorpionBossAi>(boss).distance + 1);

    // The boss stopped between x = 21 and 30, give or take its overshoot, so the target is now
    // some 60 to 70 away, beyond any distance it can have drawn.
    at("/Target").setPosition({-40, 0, 0});
    frames(2);
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 3.5f);
    EXPECT_TRUE(anim.getBool("move"));
    // The animation state is read a frame after the flag that drives it.
    frames(1);
    EXPECT_EQ(anim.state(), "Walk");
}

TEST_F(ScorpionBossTest, AHiddenTargetEndsItsFireForGoodAndTheAvatarIsNeverPickedUp) {
    // The avatar stands 12 behind, nearer than the target at 14, so a boss that chose for itself
    // would have had a candidate from the start.
    SceneObject& boss = bossAiming({0, 0, 0}, {0, 0, 14}, avatar({0, 0, -12}));
    ScorpionBossAi& ai = on<ScorpionBossAi>(boss);
    WeaponLauncher& gun = stinger(boss);
    seconds(3.2);
    ASSERT_EQ(gun.shots(), 1);
    at("/Target").setActive(false);
    frames(1);
    // The object is only hidden, not destroyed, so the reference reads empty because the boss
    // cleared it.
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.hasTargetFound());
    // The avatar walks right up to it: still nothing.
    at("/Avatar").setPosition({0, 0, -6});
    seconds(8);
    EXPECT_FALSE(ai.target);
    EXPECT_EQ(gun.shots(), 1);
    // Shown again, the old target is not taken back either: it was forgotten.
    at("/Target").setActive(true);
    seconds(4);
    EXPECT_EQ(gun.shots(), 1);
}

TEST_F(ScorpionBossTest, ItsStingerAimsAtTheTargetAndItsHealthIsAnEnemyWorth500) {
    SceneObject& boss = bossAiming({0, 0, 0}, {20, 1, 0});
    frames(2);
    SceneObject& sting = *on<ScorpionBossAi>(boss).fireSpawn.get();
    const glm::vec3 to = glm::normalize(glm::vec3(20, 1, 0) - sting.position());
    // The dot product of unit vectors is the cosine of the angle between them: 0.999 allows about
    // 2.6 degrees, and the 0.99 for the body about 8.
    EXPECT_GT(glm::dot(sting.forward(), to), 0.999f);
    EXPECT_GT(boss.forward().x, 0.99f) << "the body turns to it too";
    EXPECT_EQ(boss.tag(), "Enemy");
    EXPECT_EQ(on<DamageManager>(boss).HP, 1001);
    EXPECT_EQ(on<DamageManager>(boss).destroyReward, 500);
}

} // namespace
