// A walking shooter in the play scene: it shoots the avatar's real robot form, and killed it blows up, leaves
// play and counts for the level through the kill counter the level designer put on it.
#include "../level/GameplayFixture.h"

#include "avatar/DamageManagerPlayer.h"
#include "avatar/FindclosestEnemy.h"
#include "level/EnemyKillCounter.h"
#include "level/PlayMode.h"
#include "opponents/EnemyFireGroundedRobot.h"
#include "opponents/EnemyRobotMover.h"
#include "opponents/EnemyRobotShooter.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavigationAgent.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

// Shown objects of that name anywhere in the scene.
void collectShownNamed(platform::SceneObject& o, const std::string& name,
                       std::vector<platform::SceneObject*>& out) {
    // A hidden object cuts off its whole subtree, since nothing below it can be active in the
    // hierarchy.
    if (!o.activeInHierarchy()) return;
    if (o.name() == name) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collectShownNamed(*o.child(i), name, out);
}

class WalkerDeathTest : public GameplayTest {
  protected:
    // The pointers are raw and meant for use at once: an object among them may be gone after the
    // next frame.
    std::vector<platform::SceneObject*> shown(const std::string& name) {
        std::vector<platform::SceneObject*> out;
        for (platform::SceneObject* root : engine_->roots())
            collectShownNamed(*root, name, out);
        return out;
    }
    // Matches within a thousandth of a unit, so an explosion elsewhere in the scene does not pass
    // for this walker's own.
    bool blastAt(glm::vec3 point) {
        for (platform::SceneObject* o : shown("Explosion"))
            if (glm::distance(o->position(), point) < 1e-3f) return true;
        return false;
    }
};

TEST_F(WalkerDeathTest, ItBlowsUpAboveItselfIsRemovedAndCountsAsAKill) {
    GameManager& gm = play(PlayMode::LM, 1);
    // Starts the shared count at a known 3, so that this one death must bring it to exactly 2.
    FindclosestEnemy::currentAliveEnemies = 3;
    platform::SceneObject* made = engine_->instantiate({"EnemyWalker"}, {150, 0, 150}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made);
    made->addComponent<EnemyKillCounter>();
    frames(1);
    auto& shooter = *made->getComponent<EnemyRobotShooter>();
    auto& health = *made->getComponent<EnemyFireGroundedRobot>();
    auto& anim = *shooter.animator();
    const int killsBefore = gm.number;
    const glm::vec3 blastPoint = made->position() + glm::vec3(0, EnemyFireGroundedRobot::blastHeight, 0);
    // Without a target the walker ignores hits, so it is given one by hand and no avatar has to
    // come near.
    shooter.isTarget = true;

    // Leaves a single hit point: from 100, say, a hit of 99. The next hit of 1 is then the one
    // that kills, and the checks between show that a merely wounded walker does not blow up.
    made->sendMessage("ReduceEnemyHealth", platform::Value(static_cast<int>(health.enemyHealth) - 1));
    EXPECT_GT(health.enemyHealth, 0);
    EXPECT_FALSE(blastAt(blastPoint));
    // The raw pointer dangles once the walker is removed, so its end is read through this
    // reference, which then turns false.
    const platform::ObjectRef ref(made);
    made->sendMessage("ReduceEnemyHealth", platform::Value(1));

    // No frame has run since the hit, so these checks show that the death takes effect inside the
    // message itself, while the walker's components can still be read.
    EXPECT_TRUE(blastAt(blastPoint));
    EXPECT_FALSE(made->findChild("HealthBar")->activeSelf());
    EXPECT_FALSE(anim.getBool("Shoot"));
    EXPECT_TRUE(anim.getBool("Dead")) << "the death trigger waits for its clip";
    EXPECT_FALSE(made->getComponent<EnemyRobotMover>()->enabled());
    EXPECT_FALSE(made->getComponent<platform::NavigationAgent>()->enabled());
    EXPECT_FALSE(health.enabled());
    EXPECT_TRUE(health.isDead());

    frames(1);
    EXPECT_FALSE(ref) << "removed at the end of its death frame";
    EXPECT_EQ(gm.number, killsBefore + 1);
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 2) << "a spawned walker makes room for the next";
}

TEST_F(WalkerDeathTest, ItNoticesTheRobotFormAndItsBulletsTakeItsHitPoints) {
    play(PlayMode::LM, 1);
    startLevel();
    // Only this walker shoots: the level's own opponents are sent away and the spawners stopped.
    platform::SceneObject& field = at("/Levels/LM/LM1");
    for (std::size_t i = 0; i < field.childCount(); ++i)
        if (field.child(i)->name() != "Start") field.child(i)->setActive(false);
    GameManager::instance->DisablespawnerScript();
    platform::SceneObject& robot = at("/Player");
    auto& robotHealth = *robot.getComponent<DamageManagerPlayer>();
    const int hpBefore = robotHealth.HP;
    // Inside the 30 units at which a walker stops and fires, so it need not walk up first.
    const glm::vec3 ahead = robot.position() + robot.forward() * 25.0f;
    platform::SceneObject* made = engine_->instantiate({"EnemyWalker"}, ahead, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made);
    auto& shooter = *made->getComponent<EnemyRobotShooter>();
    frames(3);
    ASSERT_TRUE(shooter.isTarget);
    EXPECT_EQ(shooter.playerTarget.get(), robot.child(4));
    seconds(4);
    EXPECT_LT(robotHealth.HP, hpBefore) << "its bullets should reach the robot's health";
    // Three hits cost 15 and leave no remainder; a loss of 7 would mean that something else hurt
    // the robot too.
    EXPECT_EQ((hpBefore - robotHealth.HP) % 5, 0) << "in hits of 5";
}

} // namespace
