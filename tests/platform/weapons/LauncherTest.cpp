// Launchers, ray weapons and weapon controllers: the rate of fire, the spread cone, owners, the muzzle
// effect and sound, the first object on a ray's line, and switching weapons.
#include "WeaponsFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/weapons/DamageBase.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/RayWeapon.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/WeaponLauncher.h"
#include "platform/weapons/WeaponSound.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using namespace testing_support;
using platform::SceneObject;
using platform::WeaponLauncher;

// Each test writes its scene through loadGun or load, and all of them share the templates made in
// SetUp. Tests that loop over cases drop the engine at the end of a case, so no shot, cooldown or
// damage note reaches the next one.
class LauncherTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        const std::filesystem::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        std::filesystem::create_directories(content_.path() / "audio");
        // The gun's AudioSource names this clip, so the file has to be in the test's content
        // folder before a scene loads.
        std::filesystem::copy_file(source / "audio" / "shot_gun.wav",
                                   content_.path() / "audio" / "shot_gun.wav");
        // A life of 30 s outlasts every test here, so a shot that hits nothing is still out when
        // it is counted. shotsOut finds shots by the Bullet tag.
        templateFile("Shot", R"({"object": {"name": "Shot", "tag": "Bullet", "components": [
            {"type": "PooledObject"}, {"type": "Projectile", "fields": {"speed": 10, "life": 30}},
            {"type": "ProjectileDamage"}]}})");
        templateFile("Flash", R"({"object": {"name": "Flash", "components": [{"type": "PooledObject"}]}})");
        templateFile("Streak", R"({"object": {"name": "Streak", "scale": [0.1, 0.1, 1],
            "components": [{"type": "PooledObject"}]}})");
    }
    void TearDown() override {
        // The rule is set on the class and not on an engine, so without this a test's rule would
        // carry over into the tests after it.
        platform::WeaponSound::setHeard({});
        WeaponsTest::TearDown();
    }
    // The pool and a robot whose gun (its launcher fields given) faces +Z 1 m up, and `more` objects.
    void loadGun(const std::string& type, const std::string& fields, const std::string& more = "") {
        // `fields` is pasted right after a comma, so it must hold at least one field and no
        // leading comma; `more` must bring its own leading comma.
        load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "Robot", "children": [{"name": "Gun", "position": [0, 1, 0], "components": [
              {"type": "AudioSource", "fields": {"clip": "shot_gun"}},
              {"type": ")" +
             type + R"(", "fields": {"sound": "/Robot/Gun:AudioSource", )" + fields + "}}]}]}" + more);
        steps(1);
    }
    // Serves a gun loaded as a RayWeapon too, which is found here as a WeaponLauncher.
    WeaponLauncher& gun() { return component<WeaponLauncher>("/Robot/Gun"); }
    std::vector<SceneObject*> shotsOut() { return engine().findAllWithTag("Bullet"); }
};

TEST_F(LauncherTest, TheRateOfFireHoldsAtAnyCallRate) {
    loadGun("WeaponLauncher", R"("projectile": "Shot", "fireRate": 10)");
    int launched = 0;
    for (int frame = 0; frame < 60; ++frame) { // one second, asked every frame
        // Shoot's bool adds 0 or 1. At 10 shots a second one is due every 0.1 s, or 6 frames:
        // frames 0, 6 and so on to 54 make 10.
        launched += gun().Shoot();
        engine().frame(1.0 / 60.0);
    }
    EXPECT_EQ(launched, 10);
    EXPECT_EQ(gun().shots(), 10);
    EXPECT_EQ(shotsOut().size(), 10u);

    object("/Robot").setActive(false);
    // A whole second passes, far more than the 0.1 s between shots, so the refusal below can only
    // come from the robot being inactive and not from the rate of fire.
    engine().frame(1.0);
    EXPECT_FALSE(gun().Shoot()) << "a hidden launcher stays quiet";
    EXPECT_EQ(gun().shots(), 10);
}

TEST_F(LauncherTest, ShotsSpreadWithinTheConeAndCountAsTheOwners) {
    // With fireRate 0 there is no wait between shots, so all 200 calls launch without a frame in
    // between and the velocities are read just as they were given.
    loadGun("WeaponLauncher", R"("projectile": "Shot", "fireRate": 0, "spread": 8)");
    for (int i = 0; i < 200; ++i)
        gun().Shoot();
    const auto shots = shotsOut();
    ASSERT_EQ(shots.size(), 200u);
    float widest = 0, sideways = 0;
    for (SceneObject* s : shots) {
        const glm::vec3 heading = glm::normalize(s->getComponent<platform::Projectile>()->velocity());
        // The gun faces +Z, so the z of a unit heading is the cosine of its angle off the axis.
        // Rounding can push it slightly above 1, where acos would give NaN, hence the min.
        widest = std::max(widest, glm::degrees(std::acos(std::min(1.0f, heading.z))));
        sideways += heading.x;
        EXPECT_EQ(s->getComponent<platform::DamageBase>()->owner.get(), &object("/Robot"));
        EXPECT_EQ(s->getComponent<platform::Projectile>()->owner.get(), &object("/Robot"));
    }
    EXPECT_LE(widest, 8.001f);
    EXPECT_GT(widest, 6.0f) << "the cone is used to its edge";
    // A shot at the cone's edge has a sideways part of at most sin 8 = 0.139, so a mean under 0.03
    // means that left and right nearly cancel out.
    EXPECT_LT(std::abs(sideways / 200), 0.03f) << "no side is favoured";
}

TEST_F(LauncherTest, TheMuzzleFlashIsShortAndTheSoundFollowsTheRule) {
    // The sound plays only when the launcher is not muted and the rule says it is heard; the flash
    // is expected in all three cases.
    struct Case {
        const char* muted;
        bool heard;
        bool playing;
    } cases[] = {{"false", true, true}, {"true", true, false}, {"false", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("muted ") + c.muted + (c.heard ? ", heard" : ", not heard"));
        loadGun("WeaponLauncher",
                std::string(R"("projectile": "Shot", "muzzleEffect": "Flash", "muted": )") + c.muted);
        // After the engine's start, which installs the game's own rule.
        platform::WeaponSound::setHeard([heard = c.heard] { return heard; });
        ASSERT_TRUE(gun().Shoot());
        EXPECT_EQ(component<platform::AudioSource>("/Robot/Gun").playing(), c.playing);
        SceneObject* flash = engine().find("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_NEAR(glm::length(flash->position() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
        // Eleven steps of 0.02 s make 0.22 s, just past the flash's time. It is switched off and
        // kept for reuse, so the pointer still holds.
        steps(11);
        EXPECT_FALSE(flash->activeSelf()) << "the flash is back after its 0.2 s";
        // Ends this case's engine, and `flash` with it. The next loadGun starts another, which is
        // why the heard rule is set again in each round.
        engine_.reset();
    }
}

// Assisted aim turns a shot toward the nearest target within its cone, and leaves it straight otherwise.
TEST_F(LauncherTest, AssistedAimTakesTheTargetWithinItsConeOnly) {
    // Side stands atan(3 / 10) = 16.7 degrees off the line: inside a cone of 20, outside one of
    // 10, and 0 turns the aid off. Wide is outside them all.
    const struct {
        const char* assist;
        const char* struck;
    } cases[] = {{"0", ""}, {"20", "/Side"}, {"10", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("assist ") + c.assist);
        loadGun("WeaponLauncher",
                std::string(R"("ray": true, "rayDamage": 5, "range": 50, "aimHeight": 0, "aimTags": ["Enemy"], "aimAssist": )") +
                    c.assist,
                // About 17 degrees to the right, and one far off to the left at 40 degrees.
                "," + target("Side", "[3, 1, 10]") + "," + target("Wide", "[-8.4, 1, 10]"));
        ASSERT_TRUE(gun().Shoot());
        platform::SceneObject* hit = gun().lastHit().get();
        // A straight shot passes both targets, so lastHit is null and compares as the empty path.
        EXPECT_EQ(hit ? hit->path() : std::string(), c.struck);
        engine_.reset();
    }
}

TEST_F(LauncherTest, ARayStrikesOnlyTheFirstObjectOnItsLine) {
    loadGun("RayWeapon", R"("rayDamage": 7, "range": 50, "tracer": "Streak", "ignoreTags": ["Bullet"])",
            "," + target("Near", "[0, 1, 5]") + "," + target("Far", "[0, 1, 10]") + "," +
                target("OwnShot", "[0, 1, 2]", "[1, 2, 1]", "Bullet"));
    // The robot's own armour right in front of the muzzle is passed by.
    SceneObject& armour = engine().createObject("Armour", &object("/Robot"));
    armour.setPosition({0, 1, 1});
    // Without a log of its own the armour could not show that it took no damage.
    armour.addComponent<DamageLog>();
    armour.addComponent<platform::BoxCollider>().setSize({1, 1, 0.2f});
    steps(1);
    ASSERT_TRUE(gun().ray);
    ASSERT_TRUE(gun().Shoot());
    EXPECT_EQ(gun().shots(), 1);
    // OwnShot at 2 m is nearer but carries an ignored tag, and the armour at 1 m belongs to the
    // owner, so Near is the first object that counts.
    EXPECT_EQ(gun().lastHit().get(), &object("/Near"));
    ASSERT_EQ(damage("/Near").notes.size(), 2u);
    EXPECT_EQ(damage("/Near").notes[0].message, "ApplyDamage");
    EXPECT_EQ(damage("/Near").notes[0].amount, 7);
    EXPECT_EQ(damage("/Near").notes[0].owner, &object("/Robot"));
    EXPECT_EQ(damage("/Near").notes[1].message, "ReduceEnemyHealth");
    EXPECT_EQ(damage("/Far").notes.size(), 0u);
    EXPECT_EQ(damage("/OwnShot").notes.size(), 0u);
    EXPECT_EQ(armour.getComponent<DamageLog>()->notes.size(), 0u);
    SceneObject* streak = engine().find("Streak");
    ASSERT_NE(streak, nullptr);
    // Near is 1 m deep and centred at 5, so its face is at 4.5. The streak takes that length as
    // its z scale, keeps its 0.1 thickness, and is centred halfway, at 2.25.
    EXPECT_NEAR(streak->localScale().z, 4.5f, 0.01f) << "stretched from the muzzle to the hit";
    EXPECT_NEAR(streak->localScale().x, 0.1f, 1e-5f);
    EXPECT_NEAR(streak->position().z, 2.25f, 0.01f);
}

TEST_F(LauncherTest, AMuzzlePressedIntoATargetStillStrikesIt) {
    // The gun pokes 0.8 m out of the robot's body; what lies on that stretch or round the muzzle is struck
    // first, by rays and projectiles alike, and a wall there stops the shot before what stands beyond.
    const struct {
        // The body's front face is at z 0.4 and the muzzle at 0.8. The boxes span 0.4 to 1.4, 0.4
        // to 0.6 and 0.65 to 0.95, so each of the first three begins behind the muzzle, where a
        // sweep starting at the muzzle could miss it.
        const char* what;
        std::string objects;
        const char* struck; // the one target that takes damage
    } cases[] = {
        {"muzzle inside", target("Enemy", "[0, 1, 0.9]", "[1, 2, 1]"), "/Enemy"},
        {"between body and muzzle", target("Enemy", "[0, 1, 0.5]", "[0.6, 2, 0.2]"), "/Enemy"},
        {"a wall at the muzzle", target("Wall", "[0, 1, 0.8]", "[3, 3, 0.3]", "Untagged") + "," +
                                      target("Enemy", "[0, 1, 4]"),
         "/Wall"},
        {"far away", target("Enemy", "[0, 1, 12]"), "/Enemy"},
    };
    for (const char* kind : {R"("ray": true, "rayDamage": 5, "range": 50)", R"("projectile": "Shot")"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.what);
            load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
                {"name": "Robot", "tag": "Player", "components": [{"type": "BoxCollider", "fields": {"size": [0.8, 2, 0.8], "center": [0, 1, 0]}}],
                 "children": [{"name": "Gun", "position": [0, 1, 0.8], "components": [
                  {"type": "WeaponLauncher", "fields": {"fireRate": 0, )" +
                 std::string(kind) + "}}]}]}," + c.objects);
            steps(1);
            ASSERT_TRUE(component<WeaponLauncher>("/Robot/Gun").Shoot());
            steps(150); // a slow shot flies 30 m meanwhile
            for (const char* path : {"/Enemy", "/Wall"}) {
                // Only the wall case has a /Wall, and damage() needs an object that exists.
                if (!engine().findPath(path)) continue;
                // Checks both sides: the struck target takes exactly one hit and the other none.
                EXPECT_EQ(damage(path).count("ApplyDamage"), std::string(path) == c.struck ? 1 : 0) << path;
            }
            engine_.reset();
        }
}

TEST_F(LauncherTest, AControllerShootsItsCurrentWeaponAndSwitchesOnlyInRange) {
    // The scene has no ObjectPool, and the launchers still fire.
    load(R"({"name": "Robot", "components": [{"type": "WeaponController", "fields": {"launchers":
          ["/Robot/A:WeaponLauncher", "/Robot/B:WeaponLauncher", "/Robot/C:WeaponLauncher"]}}],
        "children": [
          {"name": "A", "components": [{"type": "WeaponLauncher", "fields": {"projectile": "Shot", "fireRate": 0}}]},
          {"name": "B", "components": [{"type": "WeaponLauncher", "fields": {"projectile": "Shot", "fireRate": 0}}]},
          {"name": "C", "components": [{"type": "WeaponLauncher", "fields": {"projectile": "Shot", "fireRate": 0}}]}]})");
    steps(1);
    auto& controller = component<platform::WeaponController>("/Robot");
    struct Step {
        const char* what;
        int argument;
        int expected;
    } table[] = {{"switch", 2, 2}, {"switch", 3, 2}, {"switch", -1, 2}, {"next", 0, 0},
                 {"next", 0, 1},   {"switch", 0, 0}, {"next", 0, 1},    {"next", 0, 2}};
    // Starts at weapon 0. Switching to 3 or -1 leaves 2 in place, and next after 2 wraps to 0. The
    // last row ends on 2, launcher C, which the shots below rely on.
    for (const Step& s : table) {
        if (std::string(s.what) == "switch")
            controller.SwitchWeapon(s.argument);
        else
            controller.NextWeapon();
        EXPECT_EQ(controller.currentWeapon, s.expected) << s.what << " " << s.argument;
    }
    EXPECT_TRUE(controller.LaunchWeapon());
    EXPECT_TRUE(controller.LaunchWeapon());
    EXPECT_EQ(component<WeaponLauncher>("/Robot/C").shots(), 2);
    EXPECT_EQ(component<WeaponLauncher>("/Robot/A").shots() + component<WeaponLauncher>("/Robot/B").shots(),
              0);

    controller.currentWeapon = 7; // set from outside, past the list
    EXPECT_FALSE(controller.LaunchWeapon());
    // An index past the list restarts at 0; plain wrapping would give (7 + 1) % 3 = 2.
    controller.NextWeapon();
    EXPECT_EQ(controller.currentWeapon, 0);
}

} // namespace
