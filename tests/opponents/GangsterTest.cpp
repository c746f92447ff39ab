// Gangsters on a real navigation mesh with real bullets: they walk at the avatar's hit box to a stopping
// distance of their own, stand there, and shoot every shootDelay seconds from 3 s after they find it.
#include "GunnerTestArena.h"

#include "opponents/DamageManager.h"
#include "opponents/gangsterAi.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <set>

namespace {

using opponents_testing::ArenaAvatarHealth;
using platform::AnimationController;
using platform::NavigationAgent;
using platform::SceneObject;

class GangsterTest : public opponents_testing::ArenaTest {
  protected:
    // Reads the count through the weapon controller's current launcher. timesOfRises calls this
    // once before its first frame, so the weapon and its launcher must already be in place when
    // spawn returns.
    int shots(SceneObject& g) { return on<gangsterAi>(g).weapon.get()->currentLauncher()->shots(); }
};

// Six seeds with twelve gangsters each give 72 draws. With even odds over ten values, the chance
// of missing 10 or 19 is about one in a thousand.
TEST_F(GangsterTest, ItsStoppingDistanceIsAWholeNumberFrom10To19) {
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        arena(avatar({0, 0, 0}), seed);
        std::vector<SceneObject*> gangsters;
        for (int i = 0; i < 12; ++i)
            gangsters.push_back(&spawn("Gangster1", {-60.0f + 10 * i, 0, 40}));
        // The distance is read only after a frame has run, when the agent must hold the same
        // value.
        frames(1);
        for (SceneObject* g : gangsters) {
            const float d = on<gangsterAi>(*g).distance;
            EXPECT_EQ(d, std::floor(d));
            EXPECT_GE(d, 10);
            EXPECT_LE(d, 19);
            EXPECT_EQ(on<NavigationAgent>(*g).stoppingDistance(), d);
            seen.insert(d);
        }
        // Ends this seed's engine before arena() starts the next. The pointers in gangsters die
        // with it, so that vector lives inside the loop, while seen keeps plain numbers.
        engine_.reset();
    }
    EXPECT_TRUE(seen.count(10) && seen.count(19)) << "both ends are drawn";
}

TEST_F(GangsterTest, OutOfRangeItKeepsItsOwnSpeedUntilItHasStoppedOnceThenChasesAt35) {
    arena(avatar({0, 0, 0}));
    SceneObject& g = spawn("Gangster2", {60, 0, 0}, -90);
    auto& agent = on<NavigationAgent>(g);
    auto& anim = on<AnimationController>(g);
    auto& ai = on<gangsterAi>(g);
    const float ownSpeed = agent.speed();
    // If the template's speed were 3.5 already, the change to chasing speed checked at the end
    // would prove nothing.
    ASSERT_NE(ownSpeed, 3.5f);
    bool stopped = false;
    for (int i = 0; i < 60 * 40 && !stopped; ++i) {
        frames(1);
        stopped = agent.isStopped();
        // Leaves before the checks below, because the frame that stops it also sets speed to 0 and
        // raises "stop".
        if (stopped) break;
        ASSERT_EQ(agent.speed(), ownSpeed) << "frame " << i;
        ASSERT_FALSE(anim.getBool("move"));
        ASSERT_FALSE(anim.getBool("stop"));
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(agent.speed(), 0);
    EXPECT_TRUE(anim.getBool("stop"));
    EXPECT_NEAR(glm::distance(g.position(), glm::vec3(0)), ai.distance, 1.5f);

    // It stands roughly 10 to 19 from the origin on the +x side, so this puts the avatar 50 or
    // more away, beyond the longest stopping distance.
    at("/Avatar").setPosition({-40, 0, 0});
    frames(2);
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 3.5f);
    EXPECT_TRUE(anim.getBool("move"));
    EXPECT_FALSE(anim.getBool("stop"));
}

TEST_F(GangsterTest, ItShootsEveryShootDelayFrom3SecondsWalkingOrStandingAndItsBulletsHitTheAvatar) {
    arena(avatar({0, 0, 0}));
    SceneObject& g = spawn("Gangster1", {30, 0, 0}, -90);
    const float delay = on<gangsterAi>(g).shootDelay;
    const auto times = timesOfRises(9.5, [&] { return shots(g); });
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], 3.0, 0.05);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], delay, 0.05);
    // One shot at 3 s, then one per full delay in the remaining 6.5 s. A delay of 2, for example,
    // gives 1 + 3 = 4 shots, at 3, 5, 7 and 9 s.
    EXPECT_EQ(static_cast<int>(times.size()), 1 + static_cast<int>((9.5 - 3) / delay));
    EXPECT_GT(on<ArenaAvatarHealth>(at("/Avatar")).hits.size(), 0u) << "the shots reach the hit box";
}

TEST_F(GangsterTest, ItSwitchesToTheFormShownNowAndRestartsItsFireTimer) {
    arena(avatar({0, 0, 0}, "Robot") + ", " + avatar({0, 0, 10}, "Deer"));
    at("/Deer").setActive(false);
    SceneObject& g = spawn("Gangster1", {25, 0, 0}, -90);
    auto& ai = on<gangsterAi>(g);
    seconds(4);
    ASSERT_EQ(ai.target.get(), &at("/Robot/HitBox"));
    const int before = shots(g);
    ASSERT_GE(before, 1);
    at("/Robot").setActive(false);
    at("/Deer").setActive(true);
    // Taken before another frame runs, so the 3 s are measured from the switch itself. A timer
    // that ran on would betray itself: with a delay of 2, the shot due at 5 s would come only 1 s
    // after a switch at 4 s.
    const double switched = engine().clock().time();
    const auto times = timesOfRises(3.5, [&] { return shots(g); });
    EXPECT_EQ(ai.target.get(), &at("/Deer/HitBox"));
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0] - switched, 3.0, 0.05) << "the fire timer starts again";
}

TEST_F(GangsterTest, WithoutAHitBoxItFiresNothingAndFindsOneShownLater) {
    arena(avatar({0, 0, 30}));
    at("/Avatar").setActive(false);
    SceneObject& g = spawn("Gangster3", {0, 0, 0});
    // Longer than the 3 s before a first shot, so a timer running without a target would have
    // fired by now.
    seconds(5);
    EXPECT_EQ(shots(g), 0);
    EXPECT_FALSE(on<gangsterAi>(g).target);
    at("/Avatar").setActive(true);
    const double shown = engine().clock().time();
    const auto times = timesOfRises(3.5, [&] { return shots(g); });
    EXPECT_EQ(on<gangsterAi>(g).target.get(), &at("/Avatar/HitBox"));
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0] - shown, 3.0, 0.05);
}

TEST_F(GangsterTest, ItIsACountedOpponentThatFallsTo40Damage) {
    arena(avatar({0, 0, 40}));
    SceneObject& g = spawn("Gangster1", {0, 0, 0});
    frames(1);
    EXPECT_EQ(g.tag(), "Enemy");
    auto& health = on<DamageManager>(g);
    health.ApplyDamage(39);
    seconds(1);
    ASSERT_FALSE(g.isDestroyed());
    health.ApplyDamage(1);
    seconds(1);
    // Looks the opponent up by tag instead of asking g, whose object may no longer exist after the
    // fatal hit.
    EXPECT_EQ(engine().findWithTag("Enemy"), nullptr) << "it is removed";
}

} // namespace
