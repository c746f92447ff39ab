// The mission-giver spawner: its first giver 5 s in and a look every 10 s after, one giver at a time, on
// the first free point in range, 6 m along x from it; the point is used again only 5 s after its giver
// has gone, and nothing comes while a giver's mission runs.
#include "../platform/core/EngineFixture.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "freemode/pointState.h"
#include "freemode/spawnMissionElement.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace giver_spawner_test {
namespace {

using platform::SceneObject;

class GiverSpawnerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        templateFile("Giver", R"({"object": {"name": "Giver"}})");
        FreemodeMissionGenerator::MissionActive = false;
    }
    void TearDown() override {
        FreemodeMissionGenerator::MissionActive = false;
        EngineTest::TearDown();
    }
    // Points at these x positions (z = 0), each turned 30 degrees; the spawner at the origin.
    void load(const std::vector<float>& xs, float spawnDistance = 50) {
        std::string points, refs;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            points += R"(, {"name": "P)" + std::to_string(k) + R"(", "tag": "point", "position": [)" +
                      std::to_string(xs[k]) +
                      R"(, 0, 0], "rotation": [0, 30, 0], "components": [{"type": "pointState"}]})";
            refs += std::string(k ? ", " : "") + "\"/P" + std::to_string(k) + "\"";
        }
        scene("City", R"({"objects": [{"name": "Spawner", "components": [{"type": "spawnMissionElement",
            "fields": {"EnemiesForSpwan": ["Giver"], "spawnDistance": )" +
                          std::to_string(spawnDistance) + R"(, "pointsTospawn": [)" + refs + "]}}]}" +
                          points + "]}");
        start().loadSceneNow("City");
        frames(1);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    spawnMissionElement& spawner() {
        return *engine().findPath("/Spawner")->getComponent<spawnMissionElement>();
    }
    SceneObject* giver() { return spawner().Enemy.get(); }
    bool taken(int k) {
        return engine().findPath("/P" + std::to_string(k))->getComponent<pointState>()->MissionGenerate;
    }
    void removeGiver() {
        engine().destroy(*giver());
        frames(1);
    }
};

TEST_F(GiverSpawnerTest, TheFirstGiverComesAfterFiveSecondsBesideTheFirstPointInRange) {
    load({80, 20, 30});
    seconds(4.9);
    EXPECT_EQ(giver(), nullptr);
    seconds(0.2);
    ASSERT_NE(giver(), nullptr);
    EXPECT_LT(glm::distance(giver()->position(), glm::vec3(26, 0, 0)), 1e-4f) << "6 m along x from P1";
    EXPECT_NEAR(giver()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_FALSE(taken(0)) << "P0 lies beyond the spawn distance";
    EXPECT_TRUE(taken(1));
    EXPECT_FALSE(taken(2));
}

// A giver standing keeps every other away; once it has gone, its point rests 5 s and the next look (10 s
// after the last) places a giver again, on the first free point.
TEST_F(GiverSpawnerTest, OneGiverAtATimeAndItsPointRestsFiveSecondsAfterItGoes) {
    load({20, 30});
    seconds(5.1);
    SceneObject* first = giver();
    ASSERT_NE(first, nullptr);
    seconds(10);
    EXPECT_EQ(giver(), first) << "no second giver while the first stands";
    removeGiver();
    seconds(10); // the look at 25 s finds it gone and starts the rest
    EXPECT_EQ(giver(), nullptr);
    EXPECT_TRUE(taken(0));
    seconds(4.8);
    EXPECT_TRUE(taken(0)) << "still resting 4.8 s later";
    seconds(0.4);
    EXPECT_FALSE(taken(0));
    seconds(5);
    ASSERT_NE(giver(), nullptr) << "the look at 35 s places one again";
    EXPECT_LT(glm::distance(giver()->position(), glm::vec3(26, 0, 0)), 1e-4f);
}

// With its only point taken by the giver that just went, the spawner still lets the point go.
TEST_F(GiverSpawnerTest, ALonePointIsReleasedAfterItsGiverGoes) {
    load({20});
    seconds(5.1);
    ASSERT_NE(giver(), nullptr);
    removeGiver();
    seconds(10);
    seconds(5.2);
    EXPECT_FALSE(taken(0));
    seconds(10);
    EXPECT_NE(giver(), nullptr);
}

TEST_F(GiverSpawnerTest, NoGiverComesWhileAGiversMissionRuns) {
    load({20, 30});
    FreemodeMissionGenerator::MissionActive = true;
    seconds(26);
    EXPECT_EQ(giver(), nullptr);
    EXPECT_FALSE(taken(0));
    FreemodeMissionGenerator::MissionActive = false;
    seconds(10);
    EXPECT_NE(giver(), nullptr);
}

} // namespace
} // namespace giver_spawner_test
