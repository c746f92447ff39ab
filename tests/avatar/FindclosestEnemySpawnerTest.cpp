// The opponent spawner around an avatar form, over a real navigation mesh and real physics: where it may
// place an opponent, the cap on opponents alive, the spawn list by play mode and level, and retrying.
#include "../platform/core/EngineFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/Preferences.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

class SpawnerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A small opponent with a body the spawner's distance rules can see, and a health that counts it.
        templateFile("Grunt", R"({"object": {"name": "Grunt", "tag": "Enemy", "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 1, 0]}},
            {"type": "DamageManager", "fields": {"HP": 11}}]}})");
        templateFile("Runner", R"({"object": {"name": "Runner", "tag": "Enemy", "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 1, 0]}}]}})");
    }

    // A 60 x 60 ground (top at y = 0) unless `ground` is false, the avatar at the origin with its hit box
    // and the spawner, and the `extra` objects (JSON objects, comma separated).
    void load(const std::string& spawnerFields, const std::string& extra = "", bool ground = true,
              int mode = PlayMode::Mission, int level = 1) {
        std::string objects;
        if (ground)
            objects += R"({"name": "Ground", "components": [
                {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [60, 1, 60]}},
                {"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [60, 1, 60]}}]},)";
        objects += R"({"name": "Player", "tag": "Player", "components": [
                {"type": "FindclosestEnemy", "fields": )" +
                   spawnerFields + R"(}],
              "children": [{"name": "HitBox", "tag": "HitBox", "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}}]}]})";
        if (!extra.empty()) objects += "," + extra;
        scene("Field", R"({"objects": [)" + objects + "]}");
        engine_.reset(); // a table of cases runs one engine after another
        start();
        Preferences& record = Preferences::Instance();
        record.SetMode(mode);
        record.SetLevelMission(level);
        record.SetLevelMissionLM(level);
        record.SetLevelMissionTM(level);
        engine().loadSceneNow("Field");
    }
    // Frames of one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine().frame(0.02);
    }
    FindclosestEnemy& spawner() { return *engine().findPath("/Player")->getComponent<FindclosestEnemy>(); }
    std::vector<SceneObject*> spawned(const char* name = "Grunt") {
        std::vector<SceneObject*> out;
        for (SceneObject* root : engine().roots())
            if (root->name() == name && !root->isDestroyed()) out.push_back(root);
        return out;
    }
    // How far the point is from the nearest collider of objects tagged `tag` but `self` (0 inside one).
    static float clearance(glm::vec3 point, const char* tag, const SceneObject* self) {
        for (float reach = 0; reach < 60; reach += 0.05f)
            for (platform::Collider* c : platform::Physics::overlapSphere(point, reach))
                if (&c->object() != self && c->object().hasTag(tag)) return reach;
        return 60;
    }
};

std::string list(const std::string& enemyNum, int total) {
    return R"({"enemyNum": )" + enemyNum + R"(, "totalEnemies": )" + std::to_string(total) + "}";
}

// A box tagged `tag` over the half of the ground with x < -1 (its top level with the ground's); a trigger
// when `trigger`.
std::string blockerOverWestHalf(const std::string& tag, bool trigger = false) {
    return R"({"name": "Blocker", "tag": ")" + tag + R"(", "components": [
        {"type": "BoxCollider", "fields": {"center": [-16, 0.5, 0], "size": [30, 1, 60], "isTrigger": )" +
           std::string(trigger ? "true" : "false") + "}}]}";
}

TEST_F(SpawnerTest, OpponentsKeepClearOfTheAvatarOtherOpponentsAndMarkedAreas) {
    struct Case {
        const char* tag;
        float keepOut; // how near a spawn may come to the blocker
        bool trigger = false;
    };
    // An untagged blocker keeps nothing out: opponents do land over it, so the rules are what holds the
    // others back. A marked area is a trigger in the city and keeps them out all the same; an opponent's
    // trigger is its sight (a gunner's grows to 60 m), not its body, and keeps nobody out.
    const Case cases[] = {{"NotSpawnArea", 2},       {"Stone", 2},    {"Enemy", 10},
                          {"HitBox", 10},            {"Untagged", 0}, {"NotSpawnArea", 2, true},
                          {"Enemy", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : ""));
        load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[0]", 12) +
                 R"(], "maxEnemies": 100, "radius": 28})",
             blockerOverWestHalf(c.tag, c.trigger));
        steps(400);
        const std::vector<SceneObject*> grunts = spawned();
        ASSERT_GE(grunts.size(), 4u);
        bool anyOverBlocker = false;
        for (std::size_t i = 0; i < grunts.size(); ++i) {
            const glm::vec3 p = grunts[i]->position();
            EXPECT_NEAR(p.y, 0, 0.3f);
            EXPECT_GE(clearance(p, "HitBox", grunts[i]), 10 - 0.1f) << "x " << p.x << " z " << p.z;
            if (c.keepOut > 0) {
                EXPECT_GE(clearance(p, c.tag, grunts[i]), c.keepOut - 0.1f) << "x " << p.x << " z " << p.z;
            }
            anyOverBlocker = anyOverBlocker || p.x < -1;
            // Each one came after the others and kept 10 from every one of them.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT(glm::distance(p, grunts[j]->position()), 10 - 1.1f);
        }
        EXPECT_EQ(anyOverBlocker, c.keepOut == 0);
    }
}

TEST_F(SpawnerTest, WithOneAliveAtATimeTheNextWaitsForADeath) {
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[0]", 3) + "]}");
    steps(100);
    std::vector<SceneObject*> grunts = spawned();
    ASSERT_EQ(grunts.size(), 1u);
    EXPECT_EQ(spawner().allEnemiesSpawned, 1);
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 1);

    grunts[0]->getComponent<DamageManager>()->ApplyDamage(50);
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 0);
    steps(100);
    EXPECT_EQ(spawner().allEnemiesSpawned, 2);
    EXPECT_EQ(spawned().size(), 1u); // the first has gone; its successor stands
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 1);

    spawned()[0]->getComponent<DamageManager>()->ApplyDamage(50);
    steps(100);
    spawned()[0]->getComponent<DamageManager>()->ApplyDamage(50);
    steps(100);
    EXPECT_EQ(spawner().allEnemiesSpawned, 3);
    EXPECT_TRUE(spawned().empty()) << "the list of 3 is done";
}

TEST_F(SpawnerTest, TheSpawnListComesFromTheModeAndLevelPlayed) {
    const std::string lists = R"("EnemiesForSpwan": ["Grunt", "Runner"],
        "CareerMode": [)" + list("[0]", 2) +
                              "," + list("[1, 1, 0]", 3) + R"(],
        "WildSurvival": [)" + list("[1]", 4) +
                              R"(],
        "thirdmode": [)" + list("[0, 1]", 5) +
                              "," + list("[1]", 6) + "]";
    struct Case {
        int mode, level;
        int total;                      // 0 and no templates when the level has no list
        std::vector<std::string> names; // the templates of Enemies, in order
    };
    const Case cases[] = {
        {PlayMode::Mission, 1, 2, {"Grunt"}},
        {PlayMode::Mission, 2, 3, {"Runner", "Runner", "Grunt"}},
        {PlayMode::Story, 2, 3, {"Runner", "Runner", "Grunt"}},
        {PlayMode::Free, 1, 2, {"Grunt"}},
        {PlayMode::LM, 1, 4, {"Runner"}},
        {PlayMode::TM, 2, 6, {"Runner"}},
        {PlayMode::LM, 2, 0, {}},      // past the end of its lists
        {PlayMode::Mission, 0, 0, {}}, // before the first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        FindclosestEnemy::currentAliveEnemies = 5;
        load("{" + lists + "}", "", true, c.mode, c.level);
        steps(1);
        EXPECT_EQ(spawner().totalEnemies, c.total);
        std::vector<std::string> names;
        for (const platform::TemplateRef& t : spawner().Enemies)
            names.push_back(t.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 0) << "each start clears the shared count";
        steps(60);
        EXPECT_EQ(spawned("Grunt").size() + spawned("Runner").size(), c.total > 0 ? 1u : 0u);
    }
}

TEST_F(SpawnerTest, ABadTemplateIndexIsSkippedAndTheRestSpawn) {
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[3, 0, -1]", 2) +
         R"(], "maxEnemies": 5})");
    steps(1);
    ASSERT_EQ(spawner().Enemies.size(), 1u);
    steps(200);
    EXPECT_EQ(spawned().size(), 2u);

    // A list of nothing but bad indexes spawns nothing, and the game goes on.
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[7]", 2) + "]}");
    steps(100);
    EXPECT_TRUE(spawned().empty());
    EXPECT_EQ(spawner().allEnemiesSpawned, 0);
}

TEST_F(SpawnerTest, AListOfNoOpponentsSpawnsNothing) {
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[0]", 0) + "]}");
    steps(200);
    EXPECT_TRUE(spawned().empty());
    EXPECT_EQ(spawner().allEnemiesSpawned, 0);
    EXPECT_EQ(FindclosestEnemy::currentAliveEnemies, 0);
}

TEST_F(SpawnerTest, WithoutAMeshInReachItTriesEveryStepAndSpawnsTheStepOneAppears) {
    // The only ground is hidden: no mesh anywhere.
    const std::string hiddenGround = R"({"name": "Far", "active": false, "components": [
        {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [60, 1, 60]}}]})";
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[0]", 3) + "]}", hiddenGround, false);
    steps(150);
    EXPECT_TRUE(spawned().empty());
    EXPECT_EQ(spawner().allEnemiesSpawned, 0);
    EXPECT_GT(spawner().t, 2.9f) << "failed attempts leave the time since the last spawn running";

    // The very next step after the ground shows spawns: no new wait after a failed attempt.
    engine().findPath("/Far")->setActive(true);
    platform::NavigationMesh::find()->rebuild();
    steps(1);
    EXPECT_EQ(spawned().size(), 1u);
    EXPECT_EQ(spawner().t, 0);
}

TEST_F(SpawnerTest, ASpawnWaitsTheWaitTimeAndStandsUnturned) {
    load(R"({"EnemiesForSpwan": ["Grunt"], "CareerMode": [)" + list("[0]", 2) +
         R"(], "waitTime": 0.49, "maxEnemies": 2})");
    steps(24); // 0.48 s: not yet
    EXPECT_TRUE(spawned().empty());
    steps(1);
    ASSERT_EQ(spawned().size(), 1u);
    const glm::quat r = spawned()[0]->rotation();
    EXPECT_NEAR(std::abs(r.w), 1, 1e-5f);
    steps(24);
    EXPECT_EQ(spawned().size(), 1u);
    steps(1);
    EXPECT_EQ(spawned().size(), 2u);
}

} // namespace
