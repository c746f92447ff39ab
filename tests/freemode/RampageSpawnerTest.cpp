// The rampage spawner: the start set of each kind on its first points, a replacement of the same kind at
// a random point of that kind after each death, and the level's cap on robots created.
#include "../level/GameplayFixture.h"
#include "../platform/core/EngineFixture.h"

#include "freemode/FreeModeCalm.h"
#include "freemode/RampageModeSpawner.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

// Point j of kind k stands at (10k, 0, 3j), turned 10j degrees.
glm::vec3 pointPosition(int kind, int j) {
    // No two points coincide: kinds lie 10 apart in x and points of one kind 3 apart in z, so a
    // robot's position alone tells its kind and point. Kind 2, point 3 is at (20, 0, 9).
    return {10.0f * static_cast<float>(kind), 0, 3.0f * static_cast<float>(j)};
}

// Builds a small arena in scene text around one spawner, without a level controller, so one-entry
// count and cap arrays are enough for the tests that use it. Tests load a scene, kill or remove
// robots, and read the result from the spawner's enemyList and enemiesSpawned.
class RampageTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both templates carry 11 HP, so the 100 damage dealt by kill() fells a robot in one hit.
        for (const char* name : {"Alpha", "Beta"})
            templateFile(name, std::string(R"({"object": {"name": ")") + name +
                                   R"(", "tag": "Enemy", "components": [
                {"type": "DamageManager", "fields": {"HP": 11}}]}})");
    }
    // A scene with `points[k-1]` points for kind k and a spawner with these extra fields; robots are Alpha
    // for odd kinds and Beta for even ones unless the fields say otherwise.
    void load(const std::vector<int>& points, const std::string& fields) {
        // Needs seven entries in `points`, zero being allowed. Each object and each list is
        // written with a leading comma because it follows something else in the scene text, so
        // `fields` must be non-empty and must not end in a comma.
        std::string objects, lists;
        for (int kind = 1; kind <= 7; ++kind) {
            std::string refs;
            for (int j = 0; j < points[static_cast<std::size_t>(kind - 1)]; ++j) {
                const std::string name = "K" + std::to_string(kind) + "P" + std::to_string(j);
                const glm::vec3 p = pointPosition(kind, j);
                objects += R"(, {"name": ")" + name + R"(", "tag": "point", "position": [)" +
                           std::to_string(p.x) + ", 0, " + std::to_string(p.z) + R"(], "rotation": [0, )" +
                           std::to_string(10 * j) + ", 0]}";
                refs += (j ? ", \"/" : "\"/") + name + "\"";
            }
            lists += R"(, "spawnPoints)" + std::to_string(kind) + R"(": [)" + refs + "]";
        }
        // A test that brings its own "robots" list replaces the default one; writing both would
        // put the same key into the JSON object twice.
        const bool ownRobots = fields.find("\"robots\"") != std::string::npos;
        const std::string robots =
            ownRobots ? "" : R"("robots": ["Alpha", "Beta", "Alpha", "Beta", "Alpha", "Beta", "Alpha"], )";
        scene("Arena", R"({"objects": [{"name": "Rampage", "components": [{"type": "RampageModeSpawner",
            "fields": {)" + robots +
                           fields + lists + "}}]}" + objects + "]}");
        // Dropping the engine first lets one test load several arenas in turn, each with a new
        // spawner.
        engine_.reset();
        start().loadSceneNow("Arena");
        frames(1);
    }
    RampageModeSpawner& spawner() {
        return *engine().findPath("/Rampage")->getComponent<RampageModeSpawner>();
    }
    // The robots alive, in creation order.
    std::vector<SceneObject*> alive() {
        std::vector<SceneObject*> out;
        // The list keeps entries for robots already removed, whose references test false, and for
        // robots that are dead but not yet removed, which the HP check leaves out.
        for (const platform::ObjectRef& r : spawner().enemyList)
            if (r && r->getComponent<DamageManager>()->HP > 0) out.push_back(r.get());
        return out;
    }
    static int kindOf(const SceneObject& robot) { return robot.getComponent<RampageRespawn>()->kind; }
    static void kill(SceneObject& robot) { robot.getComponent<DamageManager>()->ApplyDamage(100); }
    void killAll() {
        // alive() returns a separate vector, so replacements appended to enemyList during the loop
        // neither disturb it nor get killed themselves.
        for (SceneObject* r : alive())
            kill(*r);
        frames(40); // the fallen are removed half a second after their death
    }
};

TEST_F(RampageTest, TheStartSetStandsOnEachKindsFirstPointsAndACapOfItsSizeNeverRespawns) {
    // The start set is 2 + 1 = 3 robots, equal to the cap, which leaves no room for a replacement.
    load({3, 2, 1, 1, 1, 1, 1}, R"("maxEnemies": [3], "RobotNo1": [2], "RobotNo2": [1], "RobotNo3": [0],
        "RobotNo4": [0], "RobotNo5": [0], "RobotNo6": [0], "RobotNo7": [0])");
    RampageModeSpawner& s = spawner();
    EXPECT_TRUE(RampageModeSpawner::instance == platform::Ref<RampageModeSpawner>(&s));
    ASSERT_EQ(s.enemyList.size(), 3u);
    EXPECT_EQ(s.enemiesSpawned, 3);
    const struct {
        int kind, point;
        const char* name;
    } expected[] = {{1, 0, "Alpha"}, {1, 1, "Alpha"}, {2, 0, "Beta"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject& robot = *s.enemyList[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(robot.name(), expected[i].name);
        EXPECT_EQ(kindOf(robot), expected[i].kind);
        EXPECT_LT(glm::distance(robot.position(), pointPosition(expected[i].kind, expected[i].point)), 1e-4f);
        EXPECT_NEAR(robot.eulerAngles().y, 10.0f * static_cast<float>(expected[i].point), 0.01f);
    }

    killAll();
    frames(60);
    // enemiesSpawned counts robots created, not robots living, so deaths do not lower it and free
    // no room under the cap.
    EXPECT_EQ(s.enemiesSpawned, 3);
    ASSERT_EQ(s.enemyList.size(), 3u) << "the fallen stay listed";
    for (const platform::ObjectRef& r : s.enemyList)
        EXPECT_FALSE(r);
}

TEST_F(RampageTest, TheCapCountsTheStartSetAndTheAreaThinsOutOnceItIsReached) {
    // The start set takes 1 + 1 = 2 of the cap of 3, so exactly one death can be answered.
    load({1, 2, 0, 0, 0, 0, 0}, R"("maxEnemies": [3], "RobotNo1": [1], "RobotNo2": [1], "RobotNo3": [0],
        "RobotNo4": [0], "RobotNo5": [0], "RobotNo6": [0], "RobotNo7": [0])");
    RampageModeSpawner& s = spawner();
    ASSERT_EQ(alive().size(), 2u);

    // The start set is created in kind order, so index 1 of the living is the kind-2 robot.
    kill(*alive()[1]); // the kind-2 robot
    // No frame runs between the kill and this check: the replacement is created within the
    // ApplyDamage call.
    ASSERT_EQ(s.enemyList.size(), 3u);
    SceneObject& replacement = *s.enemyList[2].get();
    EXPECT_EQ(kindOf(replacement), 2);
    EXPECT_EQ(replacement.name(), "Beta");
    EXPECT_EQ(s.enemiesSpawned, 3);

    // This fells the kind-1 robot. With the count already at 3 nobody follows it, and only the
    // Beta replacement is left alive.
    kill(*alive()[0]);
    frames(60);
    EXPECT_EQ(s.enemiesSpawned, 3);
    EXPECT_EQ(alive().size(), 1u);
}

TEST_F(RampageTest, ARespawnStandsOnARandomPointOfItsOwnKindOncePerDeath) {
    // Thirty deaths after a start set of 2 create 32 robots in all, well below the cap of 100, so
    // the cap never interferes.
    load({2, 4, 1, 1, 1, 1, 1}, R"("maxEnemies": [100], "RobotNo1": [1], "RobotNo2": [1], "RobotNo3": [0],
        "RobotNo4": [0], "RobotNo5": [0], "RobotNo6": [0], "RobotNo7": [0])");
    RampageModeSpawner& s = spawner();
    std::set<int> used;
    for (int death = 0; death < 30; ++death) {
        SceneObject* kind2 = nullptr;
        // One kind-2 robot lives at a time, because each loss brings one replacement; the search
        // has to be repeated since that robot is a new object every round.
        for (SceneObject* r : alive())
            if (kindOf(*r) == 2) kind2 = r;
        ASSERT_TRUE(kind2);
        // Every other one is removed without a death, as a fall out of the world would.
        if (death % 2) {
            engine().destroy(*kind2);
            frames(1);
        } else {
            kill(*kind2);
            frames(40); // its removal after the death asks for nothing more
        }
        // Two start robots plus one replacement per round so far: 3 after round 0, 4 after round
        // 1. A death that was answered twice, once for the kill and again for the body's removal,
        // would push the count past this.
        ASSERT_EQ(s.enemiesSpawned, 3 + death);
        SceneObject& next = *s.enemyList.back().get();
        ASSERT_EQ(kindOf(next), 2);
        // Points of a kind are 3 apart, so at most one j can match within 1e-4; -1 remains when
        // the robot stands somewhere else.
        int point = -1;
        for (int j = 0; j < 4; ++j)
            if (glm::distance(next.position(), pointPosition(2, j)) < 1e-4f) point = j;
        ASSERT_GE(point, 0) << "not at a point of kind 2";
        EXPECT_NEAR(next.eulerAngles().y, 10.0f * static_cast<float>(point), 0.01f);
        used.insert(point);
    }
    // At least three of the four points must turn up in 30 rounds, which a spawner fixed on one
    // point or switching between two would fail.
    EXPECT_GT(used.size(), 2u);
    EXPECT_EQ(alive().size(), 2u);
}

TEST_F(RampageTest, EveryRespawnDrawsAPointForAllSevenKindsInKindOrder) {
    // The point counts all differ, so each kind draws from its own range, and the zero start
    // counts leave every created robot to the direct calls below.
    const std::vector<int> points{3, 4, 5, 6, 7, 8, 9};
    load(points, R"("maxEnemies": [100], "RobotNo1": [0], "RobotNo2": [0], "RobotNo3": [0],
        "RobotNo4": [0], "RobotNo5": [0], "RobotNo6": [0], "RobotNo7": [0])");
    RampageModeSpawner& s = spawner();
    for (int call = 0; call < 12; ++call) {
        // Respawner takes a zero-based id while kinds count from 1. Calls 0 to 6 cover all seven
        // kinds and calls 7 to 11 come round to kinds 1 to 5.
        const int id = call % 7;
        // The copy must be taken before Respawner runs, while both generators are in the same
        // state.
        SCOPED_TRACE(testing::Message() << "call " << call << ", kind " << id + 1);
        // The same draws on a copy of the generator say where the robot must stand.
        platform::RandomGenerator copy = engine().random();
        int expected = -1;
        for (int kind = 1; kind <= 7; ++kind) {
            // Every kind's draw has to be made even though only one is kept; skipping the others
            // would leave the copy out of step with the engine's generator.
            const int draw = copy.range(0, points[static_cast<std::size_t>(kind - 1)]);
            if (kind == id + 1) expected = draw;
        }
        s.Respawner(id);
        ASSERT_EQ(s.enemiesSpawned, call + 1);
        EXPECT_LT(glm::distance(s.enemyList.back()->position(), pointPosition(id + 1, expected)), 1e-4f);
        // Equal next values mean both generators advanced by the same number of steps. The extra
        // value this takes from the engine does no harm, as the next round copies the generator
        // afresh.
        EXPECT_EQ(engine().random().next(), copy.next()) << "seven draws, no more, no fewer";
    }
}

TEST_F(RampageTest, SceneMistakesSkipTheirKindWithAWarning) {
    // Ends without a comma because the spawnPoints lists that load() appends bring their own.
    const std::string zeros = R"("RobotNo4": [0], "RobotNo5": [0], "RobotNo6": [0], "RobotNo7": [0])";
    struct Case {
        const char* name;
        std::vector<int> points;
        std::string fields;
        std::vector<int> kindsAtStart; // the kinds of the start set, in order
        int respawnId;                 // then Respawner(respawnId) is called
        int createdAfter;              // robots created in all
    };
    // A kind that cannot be set up is left out whole, while the kinds after it still get their
    // robots. With 3 robots asked for on 2 points, kind 2 places none, yet kinds 1 and 3 stand;
    // Respawner(1) then still creates a kind-2 robot, making 3 in all.
    const Case cases[] = {
        {"a count array without the level's entry",
         {1, 1, 1, 1, 1, 1, 1},
         R"("maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [], "RobotNo3": [1], )" + zeros,
         {1, 3},
         0,
         3},
        {"fewer points than the start count",
         {1, 2, 1, 1, 1, 1, 1},
         R"("maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [3], "RobotNo3": [1], )" + zeros,
         {1, 3},
         1,
         3},
        {"a kind without points respawns nothing",
         {1, 0, 1, 1, 1, 1, 1},
         R"("maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [0], "RobotNo3": [0], )" + zeros,
         {1},
         1,
         1},
        {"no cap for the level respawns nothing",
         {1, 1, 1, 1, 1, 1, 1},
         R"("maxEnemies": [], "RobotNo1": [1], "RobotNo2": [0], "RobotNo3": [0], )" + zeros,
         {1},
         0,
         1},
        {"a kind past the templates",
         {1, 1, 1, 1, 1, 1, 1},
         R"("robots": ["Alpha"], "maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [1], "RobotNo3": [0], )" +
             zeros,
         {1},
         1,
         1},
        {"an id outside the seven kinds",
         {1, 1, 1, 1, 1, 1, 1},
         R"("maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [0], "RobotNo3": [0], )" + zeros,
         {1},
         7,
         1},
        {"a point destroyed before it is used",
         {1, 1, 1, 1, 1, 1, 1},
         R"("maxEnemies": [9], "RobotNo1": [1], "RobotNo2": [0], "RobotNo3": [0], )" + zeros,
         {1},
         -2, // K1P0 is removed, then Respawner(0)
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.points, c.fields);
        RampageModeSpawner& s = spawner();
        std::vector<int> kinds;
        for (const platform::ObjectRef& r : s.enemyList)
            kinds.push_back(kindOf(*r.get()));
        EXPECT_EQ(kinds, c.kindsAtStart);
        if (c.respawnId == -2) {
            // K1P0 is the only point of kind 1, so once it is gone the spawner's list still has an
            // entry but no object behind it, and the count has to stay at 1.
            engine().destroy(*engine().findPath("/K1P0"));
            frames(1);
            s.Respawner(0);
        } else {
            // Calls the operation by name with a 64-bit integer value, so the out-of-range id 7
            // also goes through the argument conversion.
            s.callOperation("Respawner", {platform::Value(static_cast<std::int64_t>(c.respawnId))});
        }
        EXPECT_EQ(s.enemiesSpawned, c.createdAfter);
        EXPECT_EQ(static_cast<int>(s.enemyList.size()), c.createdAfter);
    }
}

// Runs the spawner inside a real free-mode game, where a GameManager supplies the level index and
// the calm start applies.
class RampageInPlay : public GameplayTest {};

TEST_F(RampageInPlay, CountsAndCapsAreReadAtTheLevelControllersIndex) {
    GameManager& gm = play(PlayMode::Free, 1);
    startLevel();
    // Set before the spawner is switched on, so that its arrays are read at index 1.
    gm.levelno3m = 1;
    SceneObject& holder = engine_->createObject("Rampage");
    // The holder stays inactive until its fields and points are filled in, so the spawner does not
    // start with empty lists.
    holder.setActive(false);
    auto& s = holder.addComponent<RampageModeSpawner>();
    s.robots.assign(7, platform::TemplateRef{"EnemyRobotStanding"});
    s.maxEnemies = {2, 3};
    // Index 1 asks for 2 robots, which the three points can hold. Index 0 would ask for 5, more
    // than there are points, so a wrong index shows up in the count.
    s.RobotNo1 = {5, 2};
    for (int j = 0; j < 3; ++j) {
        SceneObject& p = engine_->createObject("Spot" + std::to_string(j), &holder);
        p.setPosition({200.0f + 4.0f * static_cast<float>(j), 0, 200});
        s.spawnPoints1.emplace_back(&p);
    }
    holder.setActive(true);
    frames(1);
    ASSERT_EQ(s.enemiesSpawned, 0) << "free mode's calm start: the area waits";
    seconds(FreeModeCalm::calmSeconds);
    ASSERT_EQ(s.enemiesSpawned, 2);

    // The cap of index 1 (3) allows one more; the cap of index 0 (2) would not.
    s.enemyList[0]->getComponent<DamageManager>()->ApplyDamage(1000);
    EXPECT_EQ(s.enemiesSpawned, 3);
    // The third robot used up the cap of 3, so this death is not answered.
    s.enemyList[1]->getComponent<DamageManager>()->ApplyDamage(1000);
    EXPECT_EQ(s.enemiesSpawned, 3);
}

} // namespace
