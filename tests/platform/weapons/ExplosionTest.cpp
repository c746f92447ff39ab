// Explosions: an explosive projectile's damage radius without its owner, once per object however many
// colliders it has, the push of rigid bodies, and an effect's explosion that waits to be asked.
#include "WeaponsFixture.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace testing_support;
using platform::SceneObject;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ExplosionTest : public WeaponsTest {};

TEST_F(ExplosionTest, AnExplosiveShotDamagesEveryObjectInItsRadiusOnceButNotItsOwner) {
    // Damage reaches 6 and the push reaches 9, so an object between the two distances would be
    // pushed but not hurt.
    templateFile("Missile", R"({"object": {"name": "Missile", "tag": "Bullet", "components": [
        {"type": "PooledObject"}, {"type": "Projectile", "fields": {"speed": 40}},
        {"type": "ProjectileDamage", "fields": {"damage": 60, "explosive": true, "damageRadius": 6,
          "pushRadius": 9, "pushForce": 2000}}]}})");
    // The owner stands 4 m from the wall the missile strikes; a two-part enemy beside the wall.
    load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
        {"name": "Robot", "tag": "Player", "components": [{"type": "DamageLog"},
          {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0]}}],
         "children": [{"name": "Gun", "position": [0, 1, 0.6], "components": [{"type": "WeaponLauncher",
          "fields": {"projectile": "Missile", "fireRate": 0}}]}]},
        {"name": "Wall", "position": [0, 1, 4], "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 0.2]}},
          {"type": "DamageLog"}]},
        {"name": "Walker", "tag": "Enemy", "position": [3, 0, 4], "components": [{"type": "DamageLog"}], "children": [
          {"name": "Legs", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]},
          {"name": "Body", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]},
        {"name": "Crate", "position": [-3, 0.5, 4], "components": [{"type": "BoxCollider"},
          {"type": "RigidBody", "fields": {"mass": 1}}]},)" +
         target("Distant", "[0, 1, 14]"));
    steps(1);
    component<platform::WeaponLauncher>("/Robot/Gun").Shoot();
    // The missile flies about 3.3 from the gun to the wall at a speed of 40, roughly 0.08 seconds,
    // and these steps have to cover the flight and the blast.
    steps(8);
    // The wall is both struck and inside the radius, and still may be damaged only once.
    EXPECT_EQ(damage("/Wall").count("ApplyDamage"), 1);
    EXPECT_EQ(damage("/Walker").count("ApplyDamage"), 1) << "once, though two of its colliders are in reach";
    EXPECT_EQ(damage("/Walker").count("ReduceEnemyHealth"), 1);
    EXPECT_EQ(damage("/Walker").notes[0].amount, 60);
    // The owner is the robot at the root, not its child Gun, which holds the launcher.
    EXPECT_EQ(damage("/Walker").notes[0].owner, &object("/Robot"));
    EXPECT_EQ(damage("/Robot").notes.size(), 0u) << "the owner is inside the radius but never damaged";
    // About 10 away from the blast, so beyond both radii.
    EXPECT_EQ(damage("/Distant").notes.size(), 0u);
    // The crate stands on the -X side of the blast, so being pushed away gives it a negative x
    // velocity.
    EXPECT_LT(component<platform::RigidBody>("/Crate").velocity().x, -0.5f) << "pushed away from the blast";
}

TEST_F(ExplosionTest, AnEffectsExplosionDamagesOnlyWhenAskedOrWhenShown) {
    templateFile("Boom", R"({"object": {"name": "Boom", "components": [{"type": "PooledObject"},
        {"type": "Explosion", "fields": {"damage": 40, "damageRadius": 3, "pushRadius": 0,
          "ignoreTags": ["Civilian"]}}]}})");
    // Goes off when enabled and ignores no tags, unlike Boom, so Passer is hurt by this one.
    templateFile("LiveBoom", R"({"object": {"name": "LiveBoom", "components": [{"type": "PooledObject"},
        {"type": "Explosion", "fields": {"damage": 15, "damageRadius": 3, "explodeOnEnable": true}}]}})");
    load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},)" + target("Enemy", "[1, 0, 0]") + "," +
         target("Passer", "[-1, 0, 0]", "[1, 2, 1]", "Civilian"));
    steps(1);
    // The first number is w, so this is the identity: no rotation.
    const glm::quat still(1, 0, 0, 0);
    SceneObject* boom = platform::ObjectPool::spawnAnywhere({"Boom"}, {0, 0, 0}, still);
    steps(1);
    // A step has passed since the spawn, so merely being shown did not set off Boom.
    EXPECT_EQ(damage("/Enemy").notes.size(), 0u);
    // The result of 1 matches the single object damaged: Enemy and Passer are equally near, on
    // opposite sides, but Passer's tag is ignored.
    EXPECT_EQ(boom->getComponent<platform::Explosion>()->Explode(), 1);
    EXPECT_EQ(damage("/Enemy").count("ApplyDamage"), 1);
    EXPECT_EQ(damage("/Passer").notes.size(), 0u) << "an ignored tag";

    // Shown twice from the pool: it goes off on each outing.
    for (int outing = 0; outing < 2; ++outing) {
        SceneObject* live = platform::ObjectPool::spawnAnywhere({"LiveBoom"}, {0, 0, 0}, still, 0.1);
        ASSERT_NE(live, nullptr);
        // The effect has to be back in the pool before the next round spawns it again, or a second
        // copy would be needed.
        steps(10);
    }
    // One hit from Boom and one from each of the two outings of LiveBoom make 3; Passer gets only
    // the last two.
    EXPECT_EQ(damage("/Enemy").count("ApplyDamage"), 3);
    EXPECT_EQ(damage("/Passer").count("ApplyDamage"), 2);
    // One Boom and one LiveBoom for three spawns: the second outing reused the first one's object.
    EXPECT_EQ(platform::ObjectPool::current()->created(), 2);
}

} // namespace
