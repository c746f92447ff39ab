// Projectiles in flight over real physics: the sweep that stops a fast shot at a thin wall, what a shot
// flies through (its own tag, ignored tags, its owner), the damage messages it sends, and how it falls,
// homes and comes back from the pool afresh.
#include "WeaponsFixture.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/ProjectileDamage.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

namespace {

using namespace testing_support;
using platform::Projectile;
using platform::SceneObject;
using platform::WeaponLauncher;

class ProjectileTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        templateFile("Spark", R"({"object": {"name": "Spark", "components": [{"type": "PooledObject"}]}})");
    }
    // A bullet template "Shot" with these Projectile and ProjectileDamage fields.
    void shotTemplate(const std::string& mover, const std::string& damage = "{}") {
        templateFile("Shot", R"({"object": {"name": "Shot", "tag": "Bullet", "components": [
            {"type": "PooledObject"},
            {"type": "Projectile", "fields": )" +
                                 mover + R"(},
            {"type": "ProjectileDamage", "fields": )" +
                                 damage + R"(}]}})");
    }
    // The pool, a robot at the origin whose gun (1 m up, facing +Z) launches "Shot", and `more` objects.
    void loadRange(const std::string& more, const std::string& launcherFields = "") {
        load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "Robot", "children": [
              {"name": "Gun", "position": [0, 1, 0], "components": [{"type": "WeaponLauncher", "fields": {
                "projectile": "Shot", "fireRate": 0)" +
             launcherFields + R"(}}]}]})" + more);
        steps(1);
    }
    WeaponLauncher& gun() { return component<WeaponLauncher>("/Robot/Gun"); }
    // The one shot out (or waiting) in the scene.
    SceneObject& shot() {
        for (SceneObject* root : engine().roots())
            if (root->name() == "Shot") return *root;
        throw std::runtime_error("no shot");
    }
    bool shotBack() { return shot().getComponent<platform::PooledObject>()->inPool(); }
};

TEST_F(ProjectileTest, AFastShotStopsAtAThinWallAndDamagesItOnce) {
    shotTemplate(R"({"speed": 200, "life": 2})", R"({"damage": 25, "hitEffect": "Spark"})");
    loadRange("," + target("Wall", "[0, 1, 10]", "[6, 6, 0.05]") + "," + target("Behind", "[0, 1, 14]"));
    ASSERT_TRUE(gun().Shoot());
    steps(5); // 4 m a step: the wall lies inside one step's path
    EXPECT_EQ(damage("/Wall").count("ApplyDamage"), 1);
    EXPECT_EQ(damage("/Behind").notes.size(), 0u);
    EXPECT_TRUE(shotBack());
    SceneObject* spark = engine().find("Spark");
    ASSERT_NE(spark, nullptr) << "no hit effect";
    EXPECT_NEAR(spark->position().z, 9.975f, 0.01f);
    steps(160); // the effect's 3 s life
    EXPECT_EQ(platform::ObjectPool::current()->availableFor(platform::TemplateRef{"Spark"}), 1);
}

TEST_F(ProjectileTest, DamageArrivesAsApplyDamageThenReduceEnemyHealthOnTheHealthNotThePart) {
    shotTemplate(R"({"speed": 50})", R"({"damage": 30})");
    loadRange(
        R"(, {"name": "Tank", "tag": "Enemy", "position": [0, 0, 8], "components": [{"type": "DamageLog"}],
        "children": [{"name": "Hull", "position": [0, 1, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]},
        {"name": "Turret", "position": [0, 1, 1.2], "components": [
          {"type": "BoxCollider", "fields": {"size": [1, 0.5, 0.4]}}]}]})");
    gun().Shoot();
    steps(20);
    const auto& notes = damage("/Tank").notes;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].message, "ApplyDamage");
    EXPECT_EQ(notes[0].amount, 30);
    EXPECT_EQ(notes[0].owner, &object("/Robot")) << "the owner is the launcher's root when none is set";
    EXPECT_EQ(notes[1].message, "ReduceEnemyHealth");
    EXPECT_EQ(notes[1].amount, 30);
    EXPECT_EQ(component<platform::ProjectileDamage>("/Shot").hits(), 1);
}

TEST_F(ProjectileTest, WhatAShotFliesThroughAndWhatStopsIt) {
    struct Case {
        const char* blockerTag;
        const char* damageFields;
        bool blockerDamaged, behindDamaged;
    } cases[] = {
        {"Bullet", R"({"targetTags": ["Enemy"]})", false, true},      // its own tag
        {"Civilian", R"({"ignoreTags": ["Civilian"]})", false, true}, // an ignored tag
        {"Untagged", R"({"targetTags": ["Enemy"]})", false, false},   // a wall: stopped, no damage
        {"Enemy", R"({"targetTags": ["Enemy"], "ignoreTags": ["x"]})", true, false},
        {"Untagged", "{}", true, false}, // no target tags: anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.blockerTag) + " " + c.damageFields);
        shotTemplate(R"({"speed": 100})", c.damageFields);
        loadRange("," + target("Blocker", "[0, 1, 5]", "[2, 2, 0.2]", c.blockerTag) + "," +
                  target("Behind", "[0, 1, 12]"));
        gun().Shoot();
        steps(10);
        EXPECT_EQ(damage("/Blocker").count("ApplyDamage"), c.blockerDamaged ? 1 : 0);
        EXPECT_EQ(damage("/Behind").count("ApplyDamage"), c.behindDamaged ? 1 : 0);
        EXPECT_TRUE(shotBack());
        engine_.reset();
    }
}

TEST_F(ProjectileTest, AShotNeverStrikesItsOwner) {
    // An ally stands in front of the robot's gun, an enemy beyond it; the robot's own shield in front of
    // the gun while it counts as the owner (with another owner, the shield would take the shot).
    struct Case {
        const char* owner;
        const char* firstDamaged;
    } cases[] = {{"", "/Ally"}, {R"(, "owner": "/Ally")", "/Enemy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        shotTemplate(R"({"speed": 100})");
        loadRange("," + target("Ally", "[0, 1, 6]", "[2, 2, 0.5]", "Untagged") + "," +
                      target("Enemy", "[0, 1, 12]"),
                  c.owner);
        if (!c.owner[0]) {
            SceneObject& shield = engine().createObject("Shield", &object("/Robot"));
            shield.setPosition({0, 1, 2});
            shield.addComponent<platform::BoxCollider>().setSize({2, 2, 0.2f});
            steps(1);
        }
        gun().Shoot();
        steps(10);
        const std::string other = std::string(c.firstDamaged) == "/Ally" ? "/Enemy" : "/Ally";
        ASSERT_EQ(damage(c.firstDamaged).count("ApplyDamage"), 1);
        EXPECT_EQ(damage(other).notes.size(), 0u);
        EXPECT_EQ(damage(c.firstDamaged).notes[0].owner, c.owner[0] ? &object("/Ally") : &object("/Robot"));
        engine_.reset();
    }
}

TEST_F(ProjectileTest, ABallisticShotFallsAndAStraightOneKeepsItsLine) {
    shotTemplate(R"({"speed": 20, "ballistic": true})");
    loadRange("");
    gun().Shoot();
    steps(25); // 0.5 s
    const glm::vec3 at = shot().position();
    EXPECT_NEAR(at.z, 10.0f, 0.05f);
    EXPECT_NEAR(at.y, 1.0f - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_LT(shot().forward().y, -0.2f) << "it points where it flies";
    engine_.reset();

    shotTemplate(R"({"speed": 20})");
    loadRange("");
    gun().Shoot();
    steps(25);
    EXPECT_NEAR(glm::length(shot().position() - glm::vec3(0, 1, 10)), 0.0f, 0.01f);
}

TEST_F(ProjectileTest, AHomingMissileTurnsOntoTheNearestTargetInRange) {
    shotTemplate(R"({"speed": 30, "homing": true, "turnRate": 240, "homingRange": 40, "aimHeight": 0})",
                 R"({"targetTags": ["Enemy"]})");
    loadRange("," + target("Near", "[12, 1, 12]") + "," + target("Far", "[-60, 1, 0]"));
    gun().Shoot();
    steps(3);
    EXPECT_EQ(component<Projectile>("/Shot").chasing().get(), &object("/Near"));
    steps(100);
    EXPECT_EQ(damage("/Near").count("ApplyDamage"), 1);
    EXPECT_EQ(damage("/Far").notes.size(), 0u);
}

TEST_F(ProjectileTest, AtTheEndOfItsLifeItGoesBackAndComesOutAfresh) {
    shotTemplate(R"({"speed": 10, "life": 0.5})");
    loadRange("");
    gun().Shoot();
    steps(24);
    EXPECT_FALSE(shotBack());
    steps(2);
    EXPECT_TRUE(shotBack());
    const glm::vec3 endedAt = shot().position();
    EXPECT_NEAR(endedAt.z, 5.0f, 0.11f);

    object("/Robot").setEulerAngles({0, 90, 0}); // now the gun faces +X
    gun().Shoot();
    const Projectile& again = component<Projectile>("/Shot");
    EXPECT_FALSE(shotBack());
    EXPECT_EQ(again.age(), 0.0f);
    EXPECT_NEAR(glm::length(again.velocity() - glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(shot().position() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(platform::ObjectPool::current()->created(), 1);
}

} // namespace
