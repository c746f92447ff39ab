// The opponents' projectiles: what an explosion damages and pushes, which hits a projectile refuses, the ray
// along the way a fast bullet flew, and its life running out.
#include "../platform/physics/PhysicsFixture.h"

#include "avatar/DamagePlayer.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace damage_player_test {

// Takes "ApplyDamagePlayer" as a form's health does and writes down each hit.
class DamageProbe : public platform::Component {
  public:
    std::vector<platform::DamagePack> hits;
    void ApplyDamagePlayer(platform::DamagePack pack) { hits.push_back(pack); }
    int total() const {
        int sum = 0;
        for (const auto& h : hits)
            sum += h.Damage;
        return sum;
    }
};

DECLARE_COMPONENT(DamageProbe, platform::Component) {
    type.op("ApplyDamagePlayer", &DamageProbe::ApplyDamagePlayer);
}

namespace {

using platform::SceneObject;

// A target with health, `solid` colliders of radius 0.5, and a floating dynamic body when `body`.
std::string target(const std::string& name, glm::vec3 at, bool body, const std::string& tag = "Player",
                   const std::string& extra = "") {
    std::string o =
        R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(at.x) +
        ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
        R"(], "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "DamageProbe"})";
    if (body) o += R"(, {"type": "RigidBody", "fields": {"useGravity": false}})";
    return o + "]" + extra + "}";
}

class DamagePlayerTest : public testing_support::PhysicsTest {
  protected:
    DamageProbe& probe(const std::string& path) { return component<DamageProbe>(path); }
    DamagePlayer& projectile() { return component<DamagePlayer>("/Shot"); }
    bool gone(const std::string& path) { return engine().findPath(path) == nullptr; }
};

// The missile: explosive, damage 25, at the origin, fired by /Shooter.
const char* missile = R"({"name": "Shot", "tag": "EnemyBullet", "components": [{"type": "DamagePlayer",
    "fields": {"damage": 25, "Explosive": true, "DamageRadius": 4, "ExplosionRadius": 6, "ExplosionForce": 500,
               "owner": "/Shooter", "ignoreTags": ["Ghost"]}}]})";

TEST_F(DamagePlayerTest, AnExplosionDamagesEveryObjectInItsRadiusOnceButItsShooterAndPushesBodiesFurtherOut) {
    load(std::string(missile) + ", " + target("Shooter", {1, 0, 0}, true) + ", " +
         target("Near", {0, 0, 2}, true) + ", " + target("Edge", {-3.4f, 0, 0}, false) + ", " +
         target("Ghost", {0, 0, -2}, false, "Ghost") + ", " + target("Pushed", {0, 5, 0}, true) + ", " +
         target("Far", {7, 0, 0}, true) +
         // Two colliders, one on a part that has no health of its own: the blast reaches the root once.
         R"(, {"name": "Big", "position": [0, -2, 0], "components": [{"type": "SphereCollider",
            "fields": {"radius": 0.5}}, {"type": "DamageProbe"}], "children": [{"name": "Arm", "position": [0.6, 0, 0],
            "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}]}]})");
    steps(1);
    projectile().setOff();
    steps(1);

    EXPECT_EQ(probe("/Near").total(), 25);
    EXPECT_EQ(probe("/Near").hits.at(0).Owner.get(), &object("/Shooter"));
    EXPECT_EQ(probe("/Edge").total(), 25);
    EXPECT_EQ(probe("/Big").hits.size(), 1u);
    EXPECT_TRUE(probe("/Shooter").hits.empty());
    EXPECT_TRUE(probe("/Ghost").hits.empty());
    EXPECT_TRUE(probe("/Pushed").hits.empty());
    EXPECT_TRUE(probe("/Far").hits.empty());

    // Every body within the push radius moves away, its shooter's too; beyond it nothing moves.
    for (const char* path : {"/Near", "/Pushed", "/Shooter"}) {
        const glm::vec3 v = component<platform::RigidBody>(path).velocity();
        EXPECT_GT(glm::dot(v, object(path).position()), 0.0f) << path;
    }
    EXPECT_EQ(component<platform::RigidBody>("/Far").velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(gone("/Shot"));
}

struct HitCase {
    const char* name;
    const char* targetTag;
    bool hitedActive;
    bool explosive;
    int damage; // what the target takes
    bool spent; // the projectile leaves play
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectileHits : public DamagePlayerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ProjectileHits, AHitStrikesOnlyWhatTheProjectileMayStrike) {
    const HitCase& c = GetParam();
    load(
        R"({"name": "Shot", "tag": "EnemyBullet", "components": [{"type": "DamagePlayer", "fields": {"damage": 8,
        "ignoreTags": ["Ignored"], "DamageRadius": 4, "HitedActive": )" +
        std::string(c.hitedActive ? "true" : "false") + R"(, "TimeActive": 30, "Explosive": )" +
        (c.explosive ? "true" : "false") + "}}]}, " + target("Target", {0, 0, 1}, false, c.targetTag));
    steps(1);
    projectile().onHit(object("/Target"), {0, 0, 1});
    // A second report of the same hit (the mover's sweep and the contact) strikes nothing more.
    if (!gone("/Shot")) projectile().onHit(object("/Target"), {0, 0, 1});
    steps(1);
    EXPECT_EQ(probe("/Target").total(), c.damage);
    EXPECT_EQ(gone("/Shot"), c.spent);
}

const HitCase hitCases[] = {
    {"strikesAForm", "Player", true, false, 8, true},
    {"neverItsOwnTag", "EnemyBullet", true, false, 0, false},
    {"notAnIgnoredTag", "Ignored", true, false, 0, false},
    {"notWhenHitsAreOff", "Player", false, false, 0, false},
    // An explosive one damages through its blast only, once.
    {"explodesOnce", "Player", true, true, 8, true},
};
INSTANTIATE_TEST_SUITE_P(DamagePlayer, ProjectileHits, ::testing::ValuesIn(hitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagePlayerTest, ARealContactStrikesOnceAndATriggerVolumeLetsItThrough) {
    // A kinematic bullet with a trigger moved through a trigger volume, then into a form's body collider.
    load(R"({"name": "Shot", "tag": "EnemyBullet", "position": [0, 0, -3], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.2, "isTrigger": true}},
        {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "DamagePlayer", "fields": {"damage": 8}}]},
        {"name": "Volume", "position": [0, 0, -1.5], "components": [{"type": "SphereCollider",
            "fields": {"radius": 0.5, "isTrigger": true}}]}, )" +
         target("Form", {0, 0, 0}, false));
    steps(2);
    object("/Shot").setPosition({0, 0, -1.5f});
    steps(3);
    EXPECT_FALSE(gone("/Shot"));
    object("/Shot").setPosition({0, 0, 0});
    steps(3);
    EXPECT_EQ(probe("/Form").hits.size(), 1u);
    EXPECT_TRUE(gone("/Shot"));
}

TEST_F(DamagePlayerTest, TheRayCheckerStrikesTheFirstObjectAlongTheWayButNotItsShooter) {
    // Flying +Z from z = 0 to z = 10 in one frame: past its shooter's shield and a trigger volume, then A,
    // then B.
    load(R"({"name": "Shot", "tag": "EnemyBullet", "components": [{"type": "DamagePlayer",
        "fields": {"damage": 8, "RayChecker": true, "owner": "/Shooter"}}]}, )" +
         target("Shooter", {0, 0, -20}, false, "Enemy",
                R"(, "children": [{"name": "Shield", "position": [0, 0, 22], "components": [
                    {"type": "SphereCollider", "fields": {"radius": 0.5}}]}])") +
         R"(, {"name": "Volume", "position": [0, 0, 3.5], "components": [{"type": "SphereCollider",
            "fields": {"radius": 0.5, "isTrigger": true}}]})" +
         ", " + target("A", {0, 0, 5}, false) + ", " + target("B", {0, 0, 8}, false));
    steps(1);
    EXPECT_FALSE(gone("/Shot")); // nothing on its first step from one unit behind
    object("/Shot").setPosition({0, 0, 10});
    steps(2);
    EXPECT_EQ(probe("/A").total(), 8);
    EXPECT_TRUE(probe("/B").hits.empty());
    EXPECT_TRUE(probe("/Shooter").hits.empty());
    EXPECT_TRUE(gone("/Shot"));
}

TEST_F(DamagePlayerTest, ATimedProjectileSetsItselfOffWhenItsLifeRunsOut) {
    load(std::string(R"({"name": "Shot", "components": [{"type": "DamagePlayer", "fields": {"damage": 25,
        "Explosive": true, "DamageRadius": 4, "TimeActive": 1}}]}, )") +
         target("Form", {0, 0, 2}, false));
    steps(45); // 0.9 s
    EXPECT_FALSE(gone("/Shot"));
    EXPECT_TRUE(probe("/Form").hits.empty());
    steps(10);
    EXPECT_EQ(probe("/Form").total(), 25);
    EXPECT_TRUE(gone("/Shot"));
}

} // namespace
} // namespace damage_player_test

namespace damage_player_test {
namespace {

struct BadField {
    const char* component;
    const char* field;
    const char* value;
};

class BadFields : public DamagePlayerTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFields, ANegativeRadiusOrTimeStopsTheLoadNamingTheObjectAndField) {
    const BadField& c = GetParam();
    try {
        load(std::string(R"({"name": "Shot", "components": [{"type": ")") + c.component +
             R"(", "fields": {")" + c.field + R"(": )" + c.value + "}}]}");
        FAIL() << "loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/Shot"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.field));
    }
}

const BadField badFields[] = {{"DamagePlayer", "DamageRadius", "-1"},
                              {"DamagePlayer", "ExplosionRadius", "-0.5"},
                              {"DamagePlayer", "TimeActive", "-3"},
                              {"DamageManagerPlayer", "boostTime", "-1"},
                              {"DamageManagerCar", "boostTime", "-2"}};
INSTANTIATE_TEST_SUITE_P(DamagePlayer, BadFields, ::testing::ValuesIn(badFields), [](const auto& info) {
    return std::string(info.param.component) + "_" + info.param.field;
});

} // namespace
} // namespace damage_player_test
