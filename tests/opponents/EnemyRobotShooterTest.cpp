// The walking shooter as its template makes it, on a real navigation mesh: what it notices, how close it
// comes, how it fires its bursts, when hits count, how its idle poses settle and how it patrols.
#include "../platform/core/EngineFixture.h"

#include "opponents/EnemyFireGroundedRobot.h"
#include "opponents/EnemyRobotMover.h"
#include "opponents/EnemyRobotShooter.h"
#include "opponents/WayPoints.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Slider.h"
#include "progress/Difficulty.h"
#include "progress/PreferenceKeys.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Stands in for an avatar form's health: counts the opponents' hits it takes.
class WalkerHitTaker : public platform::Component {
  public:
    // Hits and damage are kept apart so that a test can check both how many bullets struck and
    // that they took 5 apiece.
    int hits = 0;
    int damage = 0;
    void ApplyDamagePlayer(platform::DamagePack pack) {
        ++hits;
        damage += pack.Damage;
    }
};

} // namespace

// Registers the type under the name that form() writes into its JSON, and the method under the
// name of the message that opponents send.
DECLARE_COMPONENT(WalkerHitTaker, platform::Component) {
    type.op("ApplyDamagePlayer", &WalkerHitTaker::ApplyDamagePlayer);
}

namespace {

// The game's templates, models and animations, with scenes of the test's own over a 200 x 200 ground.
class WalkerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path real = STAGSHIFT_SOURCE_CONTENT_DIR;
        // The folders are linked, not copied, so the tests read the game's own content; anything
        // written below these links would change the real files.
        for (const char* folder : {"templates", "models", "animations", "audio", "sprites"})
            std::filesystem::create_directory_symlink(real / folder, content_.path() / folder);
    }

    // A form of the avatar: tagged "Player", a collider on its root, then `children` empty children.
    static std::string form(const std::string& name, glm::vec3 at, int children, bool hitTaker = false) {
        // The parts share one spot and differ by name: two children give Part0 and Part1 with a
        // comma between them. Tests therefore tell which part is aimed at by its path, not by its
        // position.
        std::string kids;
        for (int i = 0; i < children; ++i)
            kids += std::string(i ? ", " : "") + R"({"name": "Part)" + std::to_string(i) +
                    R"(", "position": [0, 1, 0]})";
        // The body is kinematic, so the form stays where it was put. The box is 2.2 high and
        // centred at 1.1, so it stands on the form's origin instead of reaching below it.
        return R"({"name": ")" + name + R"(", "tag": "Player", "position": )" + vec(at) +
               R"(, "components": [{"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
                   {"type": "BoxCollider", "fields": {"size": [1.2, 2.2, 1.2], "center": [0, 1.1, 0]}})" +
               (hitTaker ? R"(, {"type": "WalkerHitTaker"})" : "") + R"(], "children": [)" + kids + "]}";
    }
    // A marker has no collider, so the walker's trigger cannot notice it; it serves as a bare
    // point to aim at or measure to.
    static std::string marker(const std::string& name, glm::vec3 at) {
        return R"({"name": ")" + name + R"(", "position": )" + vec(at) + "}";
    }
    static std::string vec(glm::vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }

    // The ground, a walker at the origin facing +x, and the other objects given (JSON objects, comma
    // separated).
    void load(const std::string& others = "") {
        // The surface is 1 thick and centred at -0.5, which puts its top at height 0, where the
        // walker and the forms stand.
        scene("Fight", R"({"objects": [
            {"name": "Ground", "components": [
                {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [200, 1, 200]}}]},
            {"name": "EnemyWalker", "template": "EnemyWalker", "rotation": [0, 90, 0]})" +
                           (others.empty() ? "" : ", " + others) + "]}");
        start().loadSceneNow("Fight");
        // The one frame lets the walker start up before a test looks at it. Its mover has then
        // already run, which the idle tests have to work around.
        frames(1);
    }

    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // Looked up by path on each call, so it stays right after another load(), but it throws once
    // the walker has been destroyed. Tests that kill it hold an ObjectRef instead.
    platform::SceneObject& walker() { return at("/EnemyWalker"); }
    EnemyRobotShooter& shooter() { return *walker().getComponent<EnemyRobotShooter>(); }
    EnemyFireGroundedRobot& health() { return *walker().getComponent<EnemyFireGroundedRobot>(); }
    platform::NavigationAgent& agent() { return *walker().getComponent<platform::NavigationAgent>(); }
    platform::AnimationController& anim() { return *walker().getComponent<platform::AnimationController>(); }
    // Gives the walker a target the way its trigger would, without an avatar in reach.
    void aimAt(platform::SceneObject& target) {
        // Both fields are needed: the flag makes hits count and the reference gives the point to
        // run to and shoot at.
        shooter().isTarget = true;
        shooter().playerTarget = platform::ObjectRef(&target);
    }
    int bulletsFlying() { return static_cast<int>(engine().findAllWithTag("EnemyBullet").size()); }
};

TEST_F(WalkerTest, HitsBeforeItHasATargetAreIgnoredAlsoItsOwnCollapse) {
    load();
    const float full = health().enemyHealth;
    ASSERT_GT(full, 0);
    walker().sendMessage("ReduceEnemyHealth", platform::Value(50));
    // The collapse deals damage of its own, which has to be ignored like the hit before it while
    // there is no target.
    shooter().DisableThings();
    // Two frames leave time for a removal at the end of a frame, so a walker wrongly killed would
    // be gone by the check below.
    frames(2);
    EXPECT_EQ(health().enemyHealth, full);
    EXPECT_FALSE(walker().isDestroyed());
    // The collapse itself still happens: the robot drops out of navigation and falls as a body.
    EXPECT_FALSE(agent().enabled());
    EXPECT_FALSE(walker().getComponent<platform::RigidBody>()->isKinematic());

    shooter().isTarget = true;
    walker().sendMessage("ReduceEnemyHealth", platform::Value(50));
    EXPECT_FLOAT_EQ(health().enemyHealth, full - 50);
    // The slider is refreshed by a running frame, not by the hit, so it is read one frame later
    // than the health.
    frames(1);
    EXPECT_FLOAT_EQ(walker().findChild("HealthBar")->getComponent<platform::Slider>()->value(), full - 50);
    EXPECT_FLOAT_EQ(walker().findChild("HealthBar")->getComponent<platform::Slider>()->maximum(), full);
}

TEST_F(WalkerTest, AnElectrifiedRobotCollapsesThroughItsClipAndOnlyDiesWithATarget) {
    for (const bool hasTarget : {false, true}) {
        SCOPED_TRACE(hasTarget ? "with a target" : "without a target");
        // The marker has no collider, so the walker gets a target through aimAt() and not by
        // noticing something itself.
        load(marker("Far", {80, 0, 0}));
        if (hasTarget) aimAt(at("/Far"));
        const platform::ObjectRef robot(&walker());
        anim().setBool("Electricuted", true);
        frames(90);
        // The reference is false once the robot is gone, so its negation must equal hasTarget. In
        // the pass with a target walker() would throw from here on, hence the condition around the
        // remaining checks.
        ASSERT_EQ(!robot, hasTarget) << "500 from its collapse kills it only once it has a target";
        if (!hasTarget) {
            EXPECT_EQ(anim().state(), "Electricuted");
            EXPECT_FALSE(agent().enabled());
            EXPECT_FALSE(anim().getBool("Shoot"));
        }
        // Drops this engine so that the next pass loads a fresh one with a whole walker, instead
        // of going on with a collapsed or dead one.
        engine_.reset();
    }
}

TEST_F(WalkerTest, RunsBeyondThirtyStopsAndShootsWithinAndAtExactlyThirtyDoesNeither) {
    struct Case {
        float distance;
        bool runs, shoots;
    };
    // Both comparisons with 30 are strict, so at exactly 30 the walker neither runs nor shoots.
    // The three distances are exact as floats, which the middle case depends on.
    for (const Case c : {Case{30.5f, true, false}, Case{30.0f, false, false}, Case{29.5f, false, true}}) {
        SCOPED_TRACE(c.distance);
        load(marker("Target", {0, 0, 0}));
        const glm::vec3 from = walker().position();
        at("/Target").setPosition(from + glm::vec3(c.distance, 0, 0));
        // Guards the middle case: if rounding made 30 into slightly more or less, the test would
        // quietly check one of its neighbours.
        ASSERT_EQ(glm::distance(from, at("/Target").position()), c.distance);
        aimAt(at("/Target"));
        // Called directly with no frame in between, so the agent cannot move the walker and change
        // the distance being tested.
        shooter().AttackPlayer();

        EXPECT_EQ(anim().getBool("StartWalk"), c.runs);
        EXPECT_EQ(anim().getFloat("Move"), c.runs ? 1.0f : 0.0f);
        EXPECT_EQ(agent().speed(), c.runs ? EnemyRobotShooter::runSpeed : EnemyRobotShooter::walkSpeed);
        EXPECT_EQ(anim().getBool("Shoot"), c.shoots);
        EXPECT_EQ(agent().isStopped(), c.shoots);
        EXPECT_EQ(agent().acceleration(),
                  c.shoots ? EnemyRobotShooter::brakeAcceleration : EnemyRobotShooter::walkAcceleration);
        if (c.runs) {
            EXPECT_NEAR(agent().destination().x, from.x + c.distance, 0.5f);
        }
        engine_.reset();
    }
}

TEST_F(WalkerTest, ChasesANoticedFormToThirtyUnitsAndTurnsToIt) {
    load(form("Player", {0, 0, 38}, 5));
    frames(2);
    ASSERT_TRUE(shooter().isTarget);
    // Waits at most 600 frames, ten seconds, for the walker to brake; if it never does, the
    // distance checks below fail instead of the loop hanging.
    for (int i = 0; i < 600 && !agent().isStopped(); ++i)
        frames(1);
    // Measured to Part4, the fifth child, because that is the point the walker compares with its
    // 30 units, not the form's root.
    const float d = glm::distance(walker().position(), at("/Player/Part4").position());
    EXPECT_LT(d, 30.0f);
    EXPECT_GT(d, 27.0f) << "it brakes hard as soon as it is inside 30";
    frames(10);
    // A forward z of 0.99 allows about 8 degrees off the form, which stands straight along +z,
    // while the walker began facing +x.
    EXPECT_GT(walker().forward().z, 0.99f) << "it should face the form it shoots at";
}

TEST_F(WalkerTest, ABurstIsThreeBulletsTheThirdStartsTheRecoil) {
    load();
    EnemyRobotShooter& s = shooter();
    // This gives a true shot because no difficulty is stored; on Easy even a cone of 0 opens to
    // 2.5 degrees.
    s.bulletSpread = 0; // a walker set up to aim true
    const glm::vec3 muzzle = s.bulletSpawnPoint->position();
    const glm::vec3 forward = s.bulletSpawnPoint->forward();
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        // Set again before each shot, so that its being false after the third can come from that
        // call alone.
        anim().setBool("Shoot", true);
        s.EnemyShoot();
        EXPECT_EQ(s.fireRate, shot);
        EXPECT_EQ(bulletsFlying(), shot) << "every call fires, the third too";
        EXPECT_EQ(s.recoiling(), shot == 3);
        EXPECT_EQ(anim().getBool("recoil"), shot == 3);
        EXPECT_EQ(anim().getBool("Shoot"), shot != 3);
    }
    // No frame has run since the shots, so the bullets still sit at the muzzle and carry their
    // starting velocity.
    for (platform::SceneObject* bullet : engine().findAllWithTag("EnemyBullet")) {
        EXPECT_LT(glm::distance(bullet->position(), muzzle), 1e-3f);
        EXPECT_FLOAT_EQ(bullet->rotation().w, 1.0f) << "bullets leave unrotated";
        const glm::vec3 v = bullet->getComponent<platform::RigidBody>()->velocity();
        EXPECT_LT(glm::distance(v, forward * s.bulletSpeed), 1e-3f);
    }
    s.onRecoilEnd();
    EXPECT_EQ(s.fireRate, 0);
    EXPECT_FALSE(s.recoiling());
    EXPECT_FALSE(anim().getBool("recoil"));
    EXPECT_TRUE(anim().getBool("Shoot"));
}

// Its bullets scatter over its own cone, widened or narrowed by the difficulty, used to its edge: a walker
// set up to aim true still scatters on Easy.
TEST_F(WalkerTest, ItsBulletsScatterOverItsConeAsTheDifficultySays) {
    struct Case {
        Difficulty::Level level;
        float ownCone, widest; // degrees
    };
    // Easy doubles the cone and adds 2.5, so 2 becomes 6.5 and 0 becomes 2.5; Hard takes 0.6 of
    // it, so 2 becomes 1.2; Normal leaves it alone.
    const Case cases[] = {{Difficulty::Normal, 2.0f, 2.0f}, {Difficulty::Easy, 2.0f, 6.5f},
                          {Difficulty::Hard, 2.0f, 1.2f}, {Difficulty::Easy, 0.0f, 2.5f},
                          {Difficulty::Normal, 0.0f, 0.0f}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Difficulty::setting(c.level).name) + " with a cone of " + std::to_string(c.ownCone));
        // One walker serves the whole table, so the last case's bullets are destroyed and a frame
        // is run to remove them. Otherwise they would spoil the count of 150 and the widest angle.
        for (platform::SceneObject* bullet : engine().findAllWithTag("EnemyBullet"))
            engine().destroy(*bullet);
        frames(1);
        engine().require<platform::PreferencesStore>().setInt(PreferenceKeys::Difficulty, c.level);
        EnemyRobotShooter& s = shooter();
        s.bulletSpread = c.ownCone;
        const glm::vec3 forward = s.bulletSpawnPoint->forward();
        float widest = 0;
        for (int shot = 0; shot < 150; ++shot) {
            s.EnemyShoot();
            // Every third shot starts a recoil. Ending it at once resets the counter, so the 150
            // shots pass as 50 bursts without a frame in which bullets could move or strike.
            if (s.recoiling()) s.onRecoilEnd();
        }
        ASSERT_EQ(bulletsFlying(), 150);
        for (platform::SceneObject* bullet : engine().findAllWithTag("EnemyBullet")) {
            const glm::vec3 v = bullet->getComponent<platform::RigidBody>()->velocity();
            EXPECT_NEAR(glm::length(v), s.bulletSpeed, 1e-3f);
            // Rounding can push the dot product just above 1, where acos gives no number, so it is
            // capped first.
            widest = std::max(widest, glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(v), forward)))));
        }
        EXPECT_LE(widest, c.widest + 0.01f);
        // With 150 shots the widest should come near the edge: for a cone of 6.5 it must lie
        // between 4.875 and 6.51.
        EXPECT_GE(widest, c.widest * 0.75f);
    }
}

TEST_F(WalkerTest, StandingInRangeItFiresBurstsOfThreeThatHitTheForm) {
    load(form("Player", {0, 0, 20}, 5, true));
    const auto& taker = *at("/Player").getComponent<WalkerHitTaker>();
    int mostInABurst = 0, recoils = 0;
    bool wasRecoiling = false;
    // Bursts seen from outside: the counter climbs to three, the recoil starts, then it begins again.
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);
        mostInABurst = std::max(mostInABurst, shooter().fireRate);
        // Counts a recoil on the frame it begins; without the remembered state a recoil lasting
        // many frames would be counted many times.
        if (shooter().recoiling() && !wasRecoiling) {
            ++recoils;
            EXPECT_EQ(shooter().fireRate, 3);
            EXPECT_EQ(anim().state(), "Recoil");
        }
        if (shooter().recoiling()) {
            EXPECT_NE(anim().state(), "Shoot");
        }
        wasRecoiling = shooter().recoiling();
    }
    EXPECT_EQ(mostInABurst, 3);
    EXPECT_GE(recoils, 3);
    // The margin of one burst either way covers bullets still in flight and a burst not yet
    // finished: 4 recoils allow 9 to 15 hits.
    EXPECT_GE(taker.hits, 3 * (recoils - 1)) << "its bullets fly to the form and strike it";
    EXPECT_LE(taker.hits, 3 * (recoils + 1));
    EXPECT_EQ(taker.damage, taker.hits * 5);
}

TEST_F(WalkerTest, AShockDuringTheRecoilDoesNotLeaveItsGunStuck) {
    load(form("Player", {0, 0, 20}, 5, true));
    for (int i = 0; i < 600 && !shooter().recoiling(); ++i)
        frames(1);
    ASSERT_TRUE(shooter().recoiling());
    anim().setBool("Electricuted", true);
    // 18 frames are 0.3 seconds, enough to enter the shock clip but short of the collapse, which
    // would kill this walker because it has a target.
    frames(18);
    EXPECT_EQ(anim().state(), "Electricuted");
    anim().setBool("Electricuted", false);
    bool firedAgain = false;
    for (int i = 0; i < 60 * 3 && !firedAgain; ++i) {
        frames(1);
        // Both conditions are needed: a gun stuck in its recoil still shows a counter of 3, so a
        // positive counter alone would prove nothing.
        firedAgain = !shooter().recoiling() && shooter().fireRate > 0;
    }
    EXPECT_TRUE(firedAgain) << "its recoil should end and the next burst start";
}

TEST_F(WalkerTest, TheTriggerAimsAtTheCarsFirstChildOtherFormsFifthOrTheFormItself) {
    struct Case {
        const char* name;
        int children;
        const char* aim; // path of what it aims at
    };
    // A car's aim is child 0 and another form's is child 4, so five children are just enough for
    // the latter. With the needed child missing, the walker aims at the form's own root.
    const Case cases[] = {
        {"carPlayer", 5, "/carPlayer/Part0"},
        {"PlayerCar", 1, "/PlayerCar/Part0"},
        {"Player", 5, "/Player/Part4"},
        {"deerPlayer", 7, "/deerPlayer/Part4"},
        {"Player", 2, "/Player"}, // too few children: the form itself
        {"carPlayer", 0, "/carPlayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.children) + " children");
        load(form(c.name, {0, 0, 35}, c.children));
        frames(2);
        EXPECT_TRUE(shooter().isTarget);
        EXPECT_TRUE(shooter().isWalker);
        ASSERT_TRUE(shooter().playerTarget);
        EXPECT_EQ(shooter().playerTarget->path(), c.aim);
        EXPECT_FALSE(walker().getComponent<platform::SphereCollider>()->enabled()) << "detection ends";
        engine_.reset();
    }
}

TEST_F(WalkerTest, SomethingElseInItsSphereTurnsItOnlyTowardItsOtherTarget) {
    for (const bool hasOther : {false, true}) {
        SCOPED_TRACE(hasOther ? "with targetOther" : "without");
        load(marker("Post", {60, 0, 0}) + R"(, {"name": "Crate", "position": [0, 0, 20], "components": [
               {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]})");
        if (hasOther) shooter().targetOther = platform::ObjectRef(&at("/Post"));
        frames(2);
        // The crate is not tagged as a player, so it is not aimed at itself; it merely sets the
        // walker on targetOther, and without one nothing changes.
        EXPECT_EQ(shooter().isTarget, hasOther);
        EXPECT_EQ(shooter().playerTarget.get(), hasOther ? &at("/Post") : nullptr);
        EXPECT_TRUE(walker().getComponent<platform::SphereCollider>()->enabled())
            << "still looking for the avatar";
        engine_.reset();
    }
}

TEST_F(WalkerTest, PatrolsToANewWaypointOnceWithinThirtyAndStandsAtASingleOne) {
    load();
    WayPoints& list = *walker().getComponent<WayPoints>();
    list.wP = {{10, 0, 0}};
    frames(600);
    EXPECT_EQ(shooter().waypointIndex(), 0);
    EXPECT_LT(glm::distance(walker().position(), glm::vec3(10, 0, 0)), 1.5f)
        << "it stands at its only waypoint";
    // The walking flag stays on even while it stands: with a single waypoint, drawing another
    // gives the same one again.
    EXPECT_TRUE(anim().getBool("StartWalk"));
    EXPECT_EQ(agent().speed(), EnemyRobotShooter::walkSpeed);

    // The walker stands near x = 10, so the other two points are about 80 and 92 away. Whichever
    // is drawn lies well beyond 30, and a second of walking cannot bring it close enough for
    // another draw.
    list.wP = {{10, 0, 0}, {-70, 0, 0}, {80, 0, 60}};
    frames(1);
    const int next = shooter().waypointIndex();
    EXPECT_NE(next, 0) << "within 30 of its waypoint it draws another";
    EXPECT_LT(glm::distance(agent().destination(), list.wP[static_cast<std::size_t>(next)]), 0.5f);
    frames(60);
    EXPECT_EQ(shooter().waypointIndex(), next) << "far from the new one, it keeps walking there";
}

TEST_F(WalkerTest, WithoutANavigationAgentItOnlyKeepsItsHealthBar) {
    load(form("Player", {0, 0, 20}, 5));
    // Clears just the shooter's reference; the agent component stays on the walker. The form at 20
    // is within shooting range, so the silence that follows comes from the missing agent.
    shooter().agent = {};
    shooter().isTarget = true;
    health().enemyHealth = 40;
    frames(30);
    EXPECT_EQ(shooter().fireRate, 0);
    EXPECT_FALSE(anim().getBool("Shoot"));
    EXPECT_FLOAT_EQ(walker().findChild("HealthBar")->getComponent<platform::Slider>()->value(), 40);
}

// A second walker made in play, its idle blend set before its mover first runs.
class WalkerIdleTest : public WalkerTest {
  protected:
    EnemyRobotMover& moverFrom(float idle, int variants) {
        load();
        // The walker from load() has already run a frame, so a new one is made and its blend set
        // before its first. Callers must not run frames before they have read what they need from
        // the start.
        platform::SceneObject* made =
            engine().instantiate({"EnemyWalker"}, {50, 0, 50}, glm::quat(1, 0, 0, 0));
        if (!made) throw std::runtime_error("no EnemyWalker template");
        auto& mover = *made->getComponent<EnemyRobotMover>();
        mover.animator->setFloat("Idle", idle);
        mover.maxIdleAnim = variants;
        return mover;
    }
};

TEST_F(WalkerIdleTest, FromAboveTheBlendSettlesJustUnderTheVariantPlusOne) {
    EnemyRobotMover& mover = moverFrom(2.5f, 1);
    const auto& controller = *mover.animator.get();
    frames(1);
    const float first = controller.getFloat("Idle");
    EXPECT_LT(first, 2.5f);
    frames(1);
    EXPECT_NEAR(first - controller.getFloat("Idle"), 0.01f, 1e-4f) << "a hundredth a frame";
    // From 2.5 to just under 1 takes about 150 steps of a hundredth, so 200 frames reach the rest
    // with some 50 to spare.
    frames(200);
    const float settled = controller.getFloat("Idle");
    EXPECT_LT(settled, 1.0f);
    EXPECT_GT(settled, 0.985f);
    // With those spare frames, 420 more make a rest of about 470, still under the 480 frames of
    // the 8 s hold. The two seconds after that carry it past the next draw.
    frames(60 * 7);
    EXPECT_EQ(controller.getFloat("Idle"), settled) << "it holds for 8 s";
    frames(60 * 2);
    EXPECT_EQ(mover.idleVariant(), 0) << "one variant: only the first pose";
    EXPECT_EQ(controller.getFloat("Idle"), settled);
}

TEST_F(WalkerIdleTest, AfterEachHoldItDriftsAHundredthAFrameToTheVariantItDrew) {
    EnemyRobotMover& mover = moverFrom(0, 3);
    const auto& controller = *mover.animator.get();
    frames(1);
    float last = controller.getFloat("Idle");
    int still = 0, settles = 0;
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        const float idle = controller.getFloat("Idle");
        const int drawn = mover.idleVariant();
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 3);
        seen[drawn] = true;
        // The extra ten-thousandth leaves room for float rounding; a jump straight to another pose
        // would exceed it at once.
        ASSERT_LE(std::abs(idle - last), 0.0101f) << "frame " << i;
        still = idle == last ? still + 1 : 0;
        // Once it rests, its whole-number part is the variant drawn.
        if (still == 2) {
            // Testing for exactly 2 counts a rest once, however long it lasts. Drawing the same
            // variant again does not move the blend, so that adds no new rest.
            ++settles;
            EXPECT_EQ(static_cast<int>(std::trunc(idle)), drawn) << idle;
        }
        last = idle;
    }
    EXPECT_GE(settles, 4);
    // The draws are random, so two of the three poses are enough; asking for the third could fail
    // by chance.
    EXPECT_GE(seen[0] + seen[1] + seen[2], 2) << "its draws should reach more than one pose";
}

} // namespace
