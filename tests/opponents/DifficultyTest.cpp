// The chosen difficulty in the first mission: what an opponent's hit takes from the avatar, and how wide
// an opponent's gun scatters its shots, for every stored choice (none, each level, a value that is none),
// while the avatar's own guns stay as they are.
#include "../level/GameplayFixture.h"

#include "avatar/DamageManagerPlayer.h"
#include "opponents/RobotAi.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Value.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponLauncher.h"
#include "progress/PreferenceKeys.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace difficulty_test {
namespace {

using platform::SceneObject;
using platform::WeaponLauncher;

constexpr const char* Gunner = "/Levels/Mission/Mission1/EnemyGunner1";

class DifficultyTest : public GameplayTest {
  protected:
    // Mission 1 in play; its gunner stands still with its gun held by the test, the rest is off.
    void SetUp() override {
        play(1, 1);
        at("/Levels/Mission/Mission1/SniperPost1").setActive(false);
        GameManager::instance.get()->DisablespawnerScript();
        at(Gunner).getComponent<RobotAi>()->setEnabled(false);
        startLevel();
        frames(1);
    }
    void choose(std::optional<int> stored) {
        if (stored)
            store().setInt(PreferenceKeys::Difficulty, *stored);
        else
            store().deleteKey(PreferenceKeys::Difficulty);
        frames(1);
    }
    // What a hit of `damage` from the gunner takes from the robot.
    int taken(int damage) {
        auto& robot = *at("/Player").getComponent<DamageManagerPlayer>();
        robot.HP = 1000;
        at("/Player").sendMessage("ApplyDamagePlayer", platform::FieldTraits<platform::DamagePack>::get(
                                                           {damage, platform::ObjectRef(&at(Gunner))}));
        return 1000 - robot.HP;
    }
    WeaponLauncher& gun() { return *at(Gunner).getComponentInChildren<WeaponLauncher>(true); }
    // The widest angle off the muzzle's forward over `count` shots fired at once.
    float widestOf(int count) {
        WeaponLauncher& launcher = gun();
        launcher.fireRate = 0;
        for (SceneObject* old : engine_->findAllWithTag("EnemyBullet"))
            old->setActive(false);
        for (int i = 0; i < count; ++i)
            launcher.Shoot();
        const SceneObject& muzzle = launcher.object();
        float widest = 0;
        int seen = 0;
        for (SceneObject* shot : engine_->findAllWithTag("EnemyBullet")) {
            auto* mover = shot->getComponent<platform::Projectile>();
            if (!shot->activeInHierarchy() || !mover) continue;
            ++seen;
            const float along = glm::dot(glm::normalize(mover->velocity()), muzzle.forward());
            widest = std::max(widest, glm::degrees(std::acos(std::min(1.0f, along))));
        }
        EXPECT_EQ(seen, count);
        return widest;
    }
};

TEST_F(DifficultyTest, HitsAndOpponentAimFollowTheStoredChoice) {
    const float normalCone = gun().spread;
    ASSERT_GT(normalCone, 0.0f) << "the gunner's gun scatters a little as set up";
    struct Case {
        const char* name;
        std::optional<int> stored;
        int hit50, hit1; // what hits of 50 and of 1 take
        float cone;      // the widest its shots may go, in degrees
    } cases[] = {
        {"absent", std::nullopt, 50, 1, normalCone},
        {"Easy", 0, 30, 1, normalCone * 2 + 2.5f},
        {"Normal", 1, 50, 1, normalCone},
        {"Hard", 2, 68, 1, normalCone * 0.6f},
        {"out of range", 7, 50, 1, normalCone},
        {"negative", -1, 50, 1, normalCone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        choose(c.stored);
        EXPECT_EQ(taken(50), c.hit50);
        EXPECT_EQ(taken(1), c.hit1) << "a hit always hurts";
        const std::string log = testing::internal::GetCapturedStderr();
        const bool bad = c.stored && (*c.stored < 0 || *c.stored > 2);
        EXPECT_EQ(log.find("\"difficulty\" holds") != std::string::npos, bad) << log;
        const float widest = widestOf(300);
        EXPECT_LE(widest, c.cone + 0.01f);
        EXPECT_GT(widest, c.cone * 0.75f) << "the cone is used to its edge";
        if (c.stored == 0) {
            EXPECT_GT(widest, normalCone * 2) << "Easy misses by far more than Normal";
        }
        // The avatar's own guns never change with it.
        for (const char* own : {"/Player/Guns/Set0/Left", "/Player/Guns/Set0/Right"}) {
            const WeaponLauncher& mine = *at(own).getComponent<WeaponLauncher>();
            EXPECT_EQ(mine.effectiveSpread(), mine.spread) << own;
        }
    }
}

} // namespace
} // namespace difficulty_test
