// The fighting opponents' templates in the real play scene: each one's death breaks the parts of its model
// a player should see break and removes it, and the tank drone's gun shoots at the avatar once the level
// has started.
#include "../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "opponents/EnemyTankdrone.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderWorld.h"
#include "platform/shatter/MeshShatter.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Every model part under `o` (its own renderer's and its descendants'); a lone primitive counts one.
std::size_t modelParts(const platform::SceneObject& o) {
    std::size_t n = 0;
    if (auto* r = o.getComponent<platform::MeshRenderer>())
        n += platform::primitiveNamed(r->mesh)
                 ? 1
                 : platform::RenderWorld::current().model(r->mesh)->parts.size();
    for (std::size_t i = 0; i < o.childCount(); ++i)
        n += modelParts(*o.child(i));
    return n;
}

class FightingOpponentTemplate : public GameplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FightingOpponentTemplate, DiesIntoTheFragmentsOfItsModelAndIsRemoved) {
    play(PlayMode::Story, 1);
    auto& shatterer = engine_->createObject("Shatterer").addComponent<platform::MeshShatter>();
    shatterer.maxFragments = 2000;
    platform::SceneObject* made = engine_->instantiate({GetParam()}, {60, 0, 60}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made);
    frames(1);
    EXPECT_EQ(made->tag(), "Enemy");
    auto* health = made->getComponent<DamageManager>();
    ASSERT_TRUE(health);
    ASSERT_EQ(health->destroyObj.get(), made->findChild("Model"));
    const std::size_t parts = modelParts(*made->findChild("Model"));
    ASSERT_GT(parts, 10u);
    const platform::ObjectRef ref(made);
    health->ApplyDamage(health->HP);
    // At least a fragment a part: the tank's tracks, lone boxes, break into several pieces each.
    EXPECT_GE(shatterer.fragments(), static_cast<int>(parts));
    seconds(1);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Templates, FightingOpponentTemplate,
                         ::testing::Values("EnemyGunner", "EnemyTank", "ScorpionBoss"),
                         [](const auto& info) { return std::string(info.param); });

class TankDroneInPlay : public GameplayTest {};

TEST_F(TankDroneInPlay, ItsGunShootsAtTheAvatarOnceTheLevelHasStarted) {
    GameManager& gm = play(PlayMode::Mission, 1);
    platform::SceneObject& robot = *gm.Player.get();
    const glm::vec3 near = robot.position() + glm::vec3(12, 0, 0);
    platform::SceneObject* drone = engine_->instantiate({"TankDrone"}, near, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(drone);
    auto& gun = *drone->findChild("Gun")->getComponent<platform::WeaponLauncher>();
    gm.gameStart = false;
    seconds(2);
    EXPECT_EQ(gun.shots(), 0) << "quiet during the briefing";
    gm.gameStart = true;
    seconds(3.2);
    EXPECT_GE(gun.shots(), 2);
}

} // namespace
