// Free mode's mission givers: stepping on one briefs its mission and starts its clock; accepting sends
// every giver away; robots, cars and snipers destroyed while it runs count, and the mission ends with a
// paid reward when all are down in time, or with the not-complete panel (and play going on) when not.
#include "../level/GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "freemode/FreemodeMissionGenerator.h"
#include "freemode/pointState.h"
#include "freemode/spawnMissionElement.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "progress/Balances.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace giver_mission_test {
namespace {

using platform::SceneObject;

class GiverMissionTest : public GameplayTest {
  protected:
    GameManager& freeMode() {
        GameManager& gm = play(PlayMode::Free, 1);
        at("/Canvas/Hud/Start").getComponent<platform::Button>()->tap();
        frames(2);
        at("/FreeMode/GiverSpawner").getComponent<spawnMissionElement>()->spawnDistance = 0;
        return gm;
    }
    // A giver of that template beside a spawn point, as the spawner places it.
    SceneObject& giverAt(const char* name, const char* point) {
        const glm::vec3 p = at(point).position() + glm::vec3(6, 0, 0);
        SceneObject* giver = engine_->instantiate(platform::TemplateRef{name}, p, glm::quat(1, 0, 0, 0));
        if (!giver) throw std::runtime_error(std::string("no giver template ") + name);
        frames(2);
        return *giver;
    }
    void standOn(const SceneObject& o) {
        at("/Player").setPosition(o.position());
        frames(5);
    }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }
    static void destroyIt(SceneObject& o) { o.getComponent<DamageManager>()->ApplyDamage(1000000); }
    SceneObject& anyTrafficCar() {
        SceneObject* hull = engine_->findWithTag("traffic");
        if (!hull) throw std::runtime_error("no traffic car in the city");
        return *hull;
    }
    SceneObject& aRobot() {
        const glm::vec3 p = at("/Player").position() + glm::vec3(0, 0, 30);
        return *engine_->instantiate(platform::TemplateRef{"EnemyGunner"}, p, glm::quat(1, 0, 0, 0));
    }
};

TEST_F(GiverMissionTest, SteppingOnAGiverBriefsItsMissionAndStartsItsClockAtOnce) {
    GameManager& gm = freeMode();
    SceneObject& giver = giverAt("MissionGiverTrafficJam", "/FreeMode/GiverPoints/Point0");
    standOn(giver);
    EXPECT_TRUE(shown("/Canvas/GiverBriefing"));
    EXPECT_EQ(textAt("/Canvas/GiverBriefing/Enemies"), "Kill One Robots");
    EXPECT_EQ(textAt("/Canvas/GiverBriefing/Cars"), "Destroy Three Cars");
    EXPECT_EQ(textAt("/Canvas/GiverBriefing/Snipers"), "Destroy No Snipers");
    EXPECT_EQ(gm.totalEnemies, 1);
    EXPECT_EQ(gm.totalCars, 3);
    EXPECT_EQ(gm.totalSnipers, 0);
    EXPECT_FALSE(FreemodeMissionGenerator::MissionActive);
    const float started = gm.m_leftTime;
    EXPECT_GT(started, 119.0f);
    EXPECT_LT(started, 120.0f) << "the clock runs before the mission is accepted";
    seconds(1);
    EXPECT_NEAR(gm.m_leftTime, started - 1.0f, 0.05f);
    EXPECT_EQ(giver.getComponent<FreemodeMissionGenerator>()->spwnPointObject.get(),
              &at("/FreeMode/GiverPoints/Point0"));
    at("/Player").setPosition(giver.position() + glm::vec3(0, 0, 40));
    frames(5);
    EXPECT_FALSE(shown("/Canvas/GiverBriefing"));
}

TEST_F(GiverMissionTest, AcceptingSendsEveryGiverAwayAndFreesTheirPoints) {
    GameManager& gm = freeMode();
    SceneObject& first = giverAt("MissionGiverStreetSweep", "/FreeMode/GiverPoints/Point0");
    giverAt("MissionGiverSniperNest", "/FreeMode/GiverPoints/Point4");
    pointState* point = at("/FreeMode/GiverPoints/Point0").getComponent<pointState>();
    point->MissionGenerate = true;
    standOn(first);
    const platform::ObjectRef firstRef(&first);
    at("/Canvas/GiverBriefing/Accept").getComponent<platform::Button>()->tap();
    frames(2);
    EXPECT_TRUE(FreemodeMissionGenerator::MissionActive);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(engine_->find("MissionGiverSniperNest"), nullptr);
    EXPECT_FALSE(point->MissionGenerate);
    EXPECT_FALSE(shown("/Canvas/GiverBriefing"));
    EXPECT_TRUE(shown("/Canvas/Hud/TimeBadge"));
    EXPECT_TRUE(shown("/Canvas/GiverTimer"));
    EXPECT_EQ(textAt("/Canvas/Hud/TargetBadge/Target"), "Robots         0 / 2");
    EXPECT_TRUE(shown("/Canvas/Hud/CarsTarget")) << "one car to destroy";
    EXPECT_EQ(textAt("/Canvas/Hud/CarsTarget"), "0 / 1");
    EXPECT_FALSE(shown("/Canvas/Hud/SnipersTarget")) << "no sniper to destroy";
    EXPECT_TRUE(at("/Player").getComponentInChildren<FindclosestEnemy>(true)->enabled())
        << "the robots to destroy come from the spawners";
    (void)gm;
}

TEST_F(GiverMissionTest, ANewGiverClearsTheRunningMissionFlag) {
    freeMode();
    FreemodeMissionGenerator::MissionActive = true;
    SceneObject& giver = giverAt("MissionGiverTrafficJam", "/FreeMode/GiverPoints/Point1");
    EXPECT_FALSE(FreemodeMissionGenerator::MissionActive);
    EXPECT_FALSE(giver.isDestroyed());
}

// Robots, cars and snipers count only while the mission runs; the last target pays 150 a target.
TEST_F(GiverMissionTest, AllTargetsDownInTimeCompleteTheMissionWithItsReward) {
    GameManager& gm = freeMode();
    SceneObject& sniperBefore = at("/FreeMode/Snipers/Sniper1");
    destroyIt(sniperBefore);
    frames(2);
    gm.SetTargetEnemies(1, 1, 1, 60);
    EXPECT_EQ(gm.destroySniper, 0) << "a sniper down before the mission is not counted";
    gm.MissionAccept();
    const int coins = Balances::balance(Currency::Coins);
    destroyIt(aRobot());
    destroyIt(at("/FreeMode/Snipers/Sniper0"));
    frames(2);
    EXPECT_EQ(gm.killEnemise, 1);
    EXPECT_EQ(gm.destroySniper, 1);
    EXPECT_TRUE(FreemodeMissionGenerator::MissionActive);
    EXPECT_FALSE(shown("/Canvas/GiverComplete"));
    destroyIt(anyTrafficCar());
    frames(2);
    EXPECT_TRUE(shown("/Canvas/GiverComplete"));
    EXPECT_FALSE(FreemodeMissionGenerator::MissionActive);
    EXPECT_FALSE(shown("/Canvas/Hud/TimeBadge"));
    EXPECT_FALSE(shown("/Canvas/GiverTimer"));
    EXPECT_FALSE(shown("/Canvas/Hud/CarsTarget"));
    EXPECT_FALSE(shown("/Canvas/Hud/SnipersTarget"));
    EXPECT_EQ(textAt("/Canvas/GiverComplete/Reward"), "+450");
    // Each target's own destroy reward is paid too; the mission adds its 450 once.
    const int paid = Balances::balance(Currency::Coins) - coins;
    EXPECT_GE(paid, 450);
    destroyIt(aRobot());
    frames(2);
    EXPECT_LT(Balances::balance(Currency::Coins) - coins - paid, 450) << "a later kill pays no second reward";
    seconds(62);
    EXPECT_FALSE(shown("/Canvas/GameOverPanel"));
    EXPECT_FALSE(shown("/Canvas/GiverNotComplete"));
}

// The clock running out: in free mode the mission is lost and play goes on; in mission mode the level is.
// A mission given up, or a briefing walked away from, ends with no panel.
TEST_F(GiverMissionTest, TheClockRunningOutEndsOnlyTheGiversMissionInFreeMode) {
    enum Way { Accepted, WalkedAway, GaveUp };
    struct Case {
        int mode;
        Way way;
        bool notComplete, gameOver;
    };
    for (const Case c :
         {Case{PlayMode::Free, Accepted, true, false}, Case{PlayMode::Free, WalkedAway, false, false},
          Case{PlayMode::Free, GaveUp, false, false}, Case{PlayMode::Mission, Accepted, false, true}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " way " + std::to_string(c.way));
        engine_.reset();
        GameManager& gm = play(c.mode, 1);
        startLevel();
        frames(1);
        // No giver of the city's own comes by to start another clock.
        if (auto* spawner = engine_->findPath("/FreeMode/GiverSpawner"))
            spawner->getComponent<spawnMissionElement>()->spawnDistance = 0;
        gm.SetTargetEnemies(2, 1, 1, 2);
        if (c.way != WalkedAway) gm.MissionAccept();
        if (c.way == GaveUp) {
            frames(1);
            at("/Canvas/GiverTimer/GiveUp").getComponent<platform::Button>()->tap();
        }
        seconds(5);
        EXPECT_EQ(shown("/Canvas/GiverNotComplete"), c.notComplete);
        EXPECT_EQ(shown("/Canvas/GameOverPanel"), c.gameOver);
        if (c.mode == PlayMode::Free) {
            EXPECT_FALSE(FreemodeMissionGenerator::MissionActive);
            for (const char* hud : {"/Canvas/Hud/TimeBadge", "/Canvas/GiverTimer", "/Canvas/Hud/CarsTarget",
                                    "/Canvas/Hud/SnipersTarget"})
                EXPECT_FALSE(shown(hud)) << hud;
            EXPECT_EQ(gm.m_leftTime, 0.0f);
            EXPECT_FALSE(at("/Player").getComponentInChildren<FindclosestEnemy>(true)->enabled());
        }
    }
}

// A mission running when the scene was left (a game over, Replay) is not running in the new one, or no
// giver would ever come again.
TEST_F(GiverMissionTest, ANewFreeModeGameStartsWithNoGiversMissionRunning) {
    FreemodeMissionGenerator::MissionActive = true;
    freeMode();
    EXPECT_FALSE(FreemodeMissionGenerator::MissionActive);
}

} // namespace
} // namespace giver_mission_test
