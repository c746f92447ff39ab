// The game's own weapon templates, as the play scene uses them: every robot's bullet and missile strikes
// an opponent through the pool, the six sets look different, and the effects go off with their sounds.
#include "WeaponsFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/EffectSound.h"
#include "platform/weapons/Explosion.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/WeaponLauncher.h"

#include <filesystem>
#include <set>
#include <tuple>

namespace {

using namespace testing_support;
using platform::SceneObject;
namespace fs = std::filesystem;

// Copies the real template and audio files into the test's content folder, so changing one of
// those templates can fail these tests.
class WeaponTemplatesTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        const fs::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        fs::create_directories(content_.path() / "templates");
        fs::create_directories(content_.path() / "audio");
        std::vector<std::string> names = {"MinigunTracer", "Explosion", "ExplosionDamage", "HitSparks",
                                          "MuzzleFlash"};
        for (int id = 0; id < 6; ++id) {
            names.push_back("PlayerBullet" + std::to_string(id));
            names.push_back("PlayerMissile" + std::to_string(id));
        }
        for (const std::string& name : names)
            fs::copy_file(source / "templates" / (name + ".json"),
                          content_.path() / "templates" / (name + ".json"));
        for (const char* clip : {"explosion_small", "hit"})
            fs::copy_file(source / "audio" / (std::string(clip) + ".wav"),
                          content_.path() / "audio" / (std::string(clip) + ".wav"));
    }
    // The pool, the player (tag "Player") with a gun launching `projectile` along +Z, an opponent ahead
    // at `x` and another one 3 m beside it.
    void loadRange(const std::string& projectile, float x) {
        const std::string at = "[" + std::to_string(x) + ", 0, 12]";
        const std::string beside = "[" + std::to_string(x + 3) + ", 0, 12]";
        load(R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "Player", "tag": "Player", "components": [{"type": "DamageLog"},
              {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0]}}],
             "children": [{"name": "Gun", "position": [0, 1, 0.8], "components": [{"type": "WeaponLauncher",
              "fields": {"projectile": ")" +
             projectile + R"(", "fireRate": 0, "muzzleEffect": "MuzzleFlash"}}]}]},)" +
             target("Enemy", at, "[1, 3, 1]") + "," + target("Neighbour", beside, "[1, 3, 1]"));
        steps(1);
    }
};

TEST_F(WeaponTemplatesTest, EveryRobotsBulletStrikesTheOpponentAheadWithItsOwnLook) {
    // A look is the number of children, the first child's mesh and its colour. The set drops
    // repeats, so a size of 6 proves that no two robots share all of these.
    std::set<std::tuple<std::size_t, std::string, float, float, float>> looks;
    for (int id = 0; id < 6; ++id) {
        const std::string name = "PlayerBullet" + std::to_string(id);
        SCOPED_TRACE(name);
        loadRange(name, 0);
        ASSERT_TRUE(component<platform::WeaponLauncher>("/Player/Gun").Shoot());
        steps(20);
        const DamageLog& enemy = damage("/Enemy");
        ASSERT_EQ(enemy.count("ApplyDamage"), 1);
        // One range covers all six templates, so a bullet's damage can be tuned within 20 to 35
        // without touching the test.
        EXPECT_GE(enemy.notes[0].amount, 20);
        EXPECT_LE(enemy.notes[0].amount, 35);
        EXPECT_EQ(enemy.notes[0].owner, &object("/Player"));
        EXPECT_EQ(damage("/Neighbour").notes.size(), 0u);
        EXPECT_EQ(damage("/Player").notes.size(), 0u);
        SceneObject* sparks = engine().find("HitSparks");
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(sparks->getComponent<platform::EffectSound>()->played(), 1);

        // The shot has already struck, but a pooled instance stays in the scene, hidden, and its
        // parts can still be read. The template needs at least one child with a mesh and a
        // material.
        SceneObject* shot = engine().findPath("/" + name);
        ASSERT_NE(shot, nullptr);
        EXPECT_FALSE(shot->activeSelf()) << "back in the pool";
        const SceneObject& body = *shot->child(0);
        const platform::Color color = body.getComponent<platform::MeshRenderer>()->materials.at(0).color;
        looks.insert({shot->childCount(), body.getComponent<platform::MeshRenderer>()->mesh, color.r, color.g,
                      color.b});
        engine_.reset();
    }
    EXPECT_EQ(looks.size(), 6u) << "each robot's bullets look their own";
}

TEST_F(WeaponTemplatesTest, EveryRobotsMissileHomesAndBlastsTheOpponentsButNotThePlayer) {
    for (int id = 0; id < 6; ++id) {
        const std::string name = "PlayerMissile" + std::to_string(id);
        SCOPED_TRACE(name);
        // At x = 4 the opponent's box starts at 3.5, so a missile flying straight along x = 0
        // would pass it.
        loadRange(name, 4); // off the gun's line: only homing reaches it
        ASSERT_TRUE(component<platform::WeaponLauncher>("/Player/Gun").Shoot());
        steps(60);
        // Exactly one message: the struck opponent must not be damaged once by the hit and again
        // by the blast.
        EXPECT_EQ(damage("/Enemy").count("ApplyDamage"), 1);
        EXPECT_EQ(damage("/Enemy").notes.at(0).amount, 60);
        EXPECT_EQ(damage("/Neighbour").count("ApplyDamage"), 1) << "within the blast";
        // The player has a collider and a DamageLog as well, so any damage it took would show
        // here.
        EXPECT_EQ(damage("/Player").notes.size(), 0u);
        SceneObject* blast = engine().find("Explosion");
        ASSERT_NE(blast, nullptr);
        // The explosion shown damaged nobody, so the blast damage has to come from the missile. A
        // damaging effect here would hurt the opponents twice.
        EXPECT_EQ(blast->getComponent<platform::Explosion>()->damaged(), 0)
            << "the effect itself does not damage";
        engine_.reset();
    }
}

TEST_F(WeaponTemplatesTest, TheDamagingExplosionGoesOffWhenShownAndThePlainOneWhenAsked) {
    // The gun is never fired here: the scene only supplies the pool and the opponents. Both
    // explosions are placed at z = 11, half a metre in front of the enemy's box.
    loadRange("PlayerBullet0", 0);
    const glm::quat still(1, 0, 0, 0);
    SceneObject* plain = platform::ObjectPool::spawnAnywhere({"Explosion"}, {0, 0, 11}, still, 3);
    ASSERT_NE(plain, nullptr);
    // Gives the plain explosion a chance to go off by itself, which it must not do.
    steps(1);
    EXPECT_EQ(damage("/Enemy").notes.size(), 0u);
    plain->getComponent<platform::Explosion>()->Explode();
    EXPECT_EQ(damage("/Enemy").count("ApplyDamage"), 1);
    // No step follows either blast: Explode and the showing of the damaging one both deliver their
    // damage before the call returns. The log keeps the first message, so the count rises to 2.
    platform::ObjectPool::spawnAnywhere({"ExplosionDamage"}, {0, 0, 11}, still, 3);
    EXPECT_EQ(damage("/Enemy").count("ApplyDamage"), 2);
}

} // namespace
