// Squad bullets in flight over real physics: the message they deliver (its default name and another),
// to whom (the avatar's root behind its hit box), once, with a DamagePack of their damage and shooter; what
// they fly through (pickup volumes, ignored tags) and what stops them without a message (a plain wall).
#include "SquadFixture.h"

#include "platform/core/Engine.h"
#include "platform/squad/SquadBullet.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/WeaponLauncher.h"

namespace {

using namespace squad_testing;

class SquadBulletTest : public SquadTest {};

TEST_F(SquadBulletTest, DeliversItsNamedMessageOnceToWhatItStrikes) {
    struct Case {
        const char* name;
        std::string bulletFields;
        std::string inTheWay; // an object between the gun and the avatar
        const char* message;  // what the avatar hears, or "" for nothing
    };
    const std::string volume =
        R"({"name": "Pickup", "position": [0, 0, 6], "components": [{"type": "BoxCollider",
        "fields": {"size": [3, 3, 1], "center": [0, 1, 0], "isTrigger": true}}]})";
    const std::string ally = R"({"name": "Ally", "tag": "Enemy", "position": [0, 0, 6], "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 3, 1], "center": [0, 1, 0]}}, {"type": "HitLog"}]})";
    const std::string wall = R"({"name": "Wall", "position": [0, 0, 6], "components": [{"type": "BoxCollider",
        "fields": {"size": [3, 3, 0.2], "center": [0, 1, 0]}}]})";
    const Case cases[] = {
        {"by default", "{}", "", "ApplyDamagePlayer"},
        {"another name", R"({"damageMessage": "Ouch"})", "", "Ouch"},
        {"through a pickup volume", "{}", volume, "ApplyDamagePlayer"},
        {"through an ignored tag", "{}", ally, "ApplyDamagePlayer"},
        {"stopped by a wall", "{}", wall, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shotTemplate(c.bulletFields);
        loadField(R"({"name": "Shooter", "children": [{"name": "Gun", "position": [0, 1, 0], "components": [
            {"type": "WeaponLauncher", "fields": {"projectile": "SquadShot", "fireRate": 0}}]}]}, )" +
                  avatar(0, 12) + (c.inTheWay.empty() ? "" : ", " + c.inTheWay));
        frames(1);
        ASSERT_TRUE(component<platform::WeaponLauncher>("/Shooter/Gun").Shoot());
        seconds(1);
        const std::vector<Hit>& hits = hitsOfAvatar().hits;
        if (*c.message == '\0') {
            EXPECT_TRUE(hits.empty());
        } else {
            ASSERT_EQ(hits.size(), 1u) << "the hit box and the body it leads to take one hit between them";
            EXPECT_EQ(hits[0].message, c.message);
            EXPECT_EQ(hits[0].damage, 5);
            EXPECT_EQ(hits[0].owner, &object("/Shooter"));
        }
        if (engine().findPath("/Ally")) {
            EXPECT_TRUE(component<HitLog>("/Ally").hits.empty());
        }
        // Back in its pool, waiting.
        platform::SceneObject* shot = nullptr;
        for (platform::SceneObject* root : engine().roots())
            if (root->name() == "SquadShot") shot = root;
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->getComponent<platform::PooledObject>()->inPool());
        EXPECT_EQ(shot->getComponent<platform::SquadBullet>()->hits(), *c.message ? 1 : 0);
        engine_.reset();
    }
}

TEST_F(SquadBulletTest, ABulletWithoutAMessageNameIsRefusedWhenItsSceneLoads) {
    shotTemplate(R"({"damageMessage": ""})");
    try {
        loadField(R"({"name": "Shooter", "components": [{"type": "WeaponLauncher", "fields": {
            "projectile": "SquadShot"}}]})");
        FAIL() << "the load should be refused";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("SquadShot.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("SquadBullet.damageMessage"));
    }
}

} // namespace
