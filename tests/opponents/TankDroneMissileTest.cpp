// The tank drone's health and single wreck, the tank missile's flight and its end on contact, and the
// tank mover that follows the avatar form shown.
#include "GunnerTestArena.h"

#include "opponents/EnemyMissileMovertank.h"
#include "opponents/EnemyTankdrone.h"
#include "opponents/RobotAi.h"
#include "opponents/Tanknewmover.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

namespace {

using opponents_testing::ArenaAvatarHealth;
using platform::SceneObject;

class TankTest : public opponents_testing::ArenaTest {
  protected:
    // Counts active root objects of exactly this name; a hidden one or a child is left out. Unlike
    // a lookup by name, it tells one wreck from two.
    int count(const std::string& name) {
        int n = 0;
        for (SceneObject* root : engine().roots())
            n += root->name() == name && root->activeInHierarchy();
        return n;
    }
    // The box is 1 deep and centred on `at`, so a wall at z = 12 has its near face at 11.5.
    static std::string wall(glm::vec3 at) {
        return R"({"name": "Wall", "position": )" + opponents_testing::vec(at) +
               R"(, "components": [{"type": "BoxCollider", "fields": {"size": [10, 6, 1]}}]})";
    }
};

TEST_F(TankTest, TwoLethalHitsInOneFrameLeaveOneWreck) {
    arena("");
    SceneObject& drone = spawn("TankDrone", {5, 0, 5}, 30);
    frames(1);
    auto& health = on<EnemyTankdrone>(drone);
    const float full = health.tankHealth;
    // Taking the damage from the drone's own full health leaves 1 whatever the template sets, so
    // the next hit of 50 is lethal with 49 to spare and would show a health that is not held at 0.
    drone.sendMessage("ReduceEnemyHealthTank", platform::Value(full - 1));
    EXPECT_EQ(health.tankHealth, 1);
    EXPECT_FALSE(health.isDead());
    drone.sendMessage("ReduceEnemyHealthTank", platform::Value(50.0));
    EXPECT_TRUE(health.isDead());
    EXPECT_EQ(health.tankHealth, 0) << "the lethal hit leaves exactly 0";
    // The drone still exists until the frame ends, so this hit reaches a dead one; it must not
    // start a second death and a second wreck.
    drone.sendMessage("ReduceEnemyHealthTank", platform::Value(50.0));
    EXPECT_TRUE(health.isDead());
    // Taken while the drone is alive: the ObjectRef can be asked afterwards whether it is gone,
    // while `drone` must not be used once the frame has run.
    const platform::ObjectRef ref(&drone);
    frames(1);
    EXPECT_FALSE(ref) << "the drone is gone at the end of the frame";
    EXPECT_EQ(count("TankDroneWreck"), 1);
    SceneObject* wreck = engine().find("TankDroneWreck");
    ASSERT_TRUE(wreck);
    EXPECT_LT(glm::distance(wreck->position(), glm::vec3(5, 0, 5)), 1e-4f);
}

TEST_F(TankTest, TheAvatarsBulletsHurtTheDrone) {
    arena(R"({"name": "Gun", "position": [0, 3, -10], "components": [
        {"type": "WeaponLauncher", "fields": {"projectile": "PlayerBullet0", "fireRate": 0}}]})");
    SceneObject& drone = spawn("TankDrone", {0, 0, 0});
    frames(1);
    auto& health = on<EnemyTankdrone>(drone);
    const float full = health.tankHealth;
    on<platform::WeaponLauncher>(at("/Gun")).Shoot();
    seconds(0.5);
    EXPECT_EQ(health.tankHealth, full - 20);
    // Enough of them and it is a wreck.
    const platform::ObjectRef ref(&drone);
    // Ten more bullets at 20 each are enough for up to 200 remaining health. The loop stops once
    // the drone is gone, and a drone that survives them all fails the check below.
    for (int i = 0; i < 10 && ref; ++i) {
        on<platform::WeaponLauncher>(at("/Gun")).Shoot();
        seconds(0.3);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(count("TankDroneWreck"), 1);
}

TEST_F(TankTest, AMissileIsGoneAtItsFirstContactLeavingItsEffectForOneSecond) {
    struct Case {
        const char* name;
        std::string scene;
        bool hurtsAvatar;
    };
    const Case cases[] = {
        {"a wall", wall({0, 1.5, 12}), false},
        {"the avatar", avatar({0, -0.5f, 12}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena(c.scene);
        SceneObject& missile = spawn("TankMissile", {0, 1.5, 0});
        const platform::ObjectRef ref(&missile);
        const float speed = on<EnemyMissileMovertank>(missile).Speed;
        // The push shows in the body's velocity only after the world has stepped, while the
        // missile is still far from the obstacle.
        frames(2);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(on<platform::RigidBody>(missile).velocity().z, speed, 0.5f) << "one push forward";
        // The face at 11.5 is about 17 frames away at 40 units a second. The cap of 120 only keeps
        // a missile that never lands from hanging the test; the tighter limit of 30 is checked
        // afterwards.
        int guard = 0;
        while (ref && ++guard < 120)
            frames(1);
        ASSERT_FALSE(ref) << "still flying";
        EXPECT_LT(guard, 30) << "12 units at 40 a second";
        SceneObject* effect = engine().find("Explosion");
        ASSERT_TRUE(effect);
        const platform::ObjectRef effectRef(effect);
        // Where the missile was when the step that met the surface ended: at most one step (0.8) past it.
        EXPECT_NEAR(effect->position().z, 11.5f, 1.5f);
        // The two waits bracket the effect's second: still there at 0.9 s, gone by 1.1 s.
        seconds(0.9);
        EXPECT_TRUE(effectRef);
        seconds(0.2);
        EXPECT_FALSE(effectRef);
        if (c.hurtsAvatar) {
            const auto& hits = on<ArenaAvatarHealth>(at("/Avatar")).hits;
            // Exactly one entry: a contact reported again before the missile is removed would add
            // another.
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].Damage, 10);
        }
        // The next case needs a world without this one's obstacle and objects. The references
        // taken above are dead from here on.
        engine_.reset();
    }
}

TEST_F(TankTest, AMissileThatMeetsNothingIsGoneAtTheEndOfItsLifetime) {
    arena("");
    SceneObject& missile = spawn("TankMissile", {0, 20, 0}, 0);
    const platform::ObjectRef ref(&missile);
    const int life = on<EnemyMissileMovertank>(missile).Lifetime;
    // Checked 0.1 s on either side of the lifetime, so both an early and a late removal fail.
    seconds(life - 0.1);
    EXPECT_TRUE(ref);
    seconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(engine().find("Explosion")) << "no effect without a contact";
}

TEST_F(TankTest, TheMoverHeadsForTheFormShownAndHoldsStillWhenNoneIs) {
    // The forms stand on opposite sides of the tank, so the agent's destination alone tells which
    // of them the mover follows.
    arena(avatar({30, 0, 0}, "Robot") + ", " + avatar({-30, 0, 10}, "Car"));
    at("/Car").setActive(false);
    SceneObject& tank = spawn("EnemyTank", {0, 0, -30});
    auto& mover = tank.addComponent<Tanknewmover>();
    on<RobotAi>(tank).setEnabled(false); // only the mover steers here
    auto& agent = on<platform::NavigationAgent>(tank);
    frames(2);
    EXPECT_EQ(mover.M_Player.get(), &at("/Robot"));
    EXPECT_LT(glm::distance(agent.destination(), glm::vec3(30, 0, 0)), 0.1f);

    // The player turns into the car: the robot is hidden where it stood.
    at("/Robot").setActive(false);
    at("/Car").setActive(true);
    frames(2);
    EXPECT_EQ(mover.M_Player.get(), &at("/Car"));
    EXPECT_LT(glm::distance(agent.destination(), glm::vec3(-30, 0, 10)), 0.1f);

    at("/Car").setActive(false);
    // Copied before the next frame runs, then compared exactly: in 30 frames with both forms
    // hidden the mover may not send the agent anywhere else, not even slightly.
    const glm::vec3 kept = agent.destination();
    frames(30);
    EXPECT_EQ(agent.destination(), kept);
}

} // namespace
