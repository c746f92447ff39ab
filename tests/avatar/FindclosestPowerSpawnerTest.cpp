// The pickup spawner: nothing before 5 s, then a run every 10 s that fills at most three slots at the near
// free points, and a point held for 5 s after its pickup is destroyed.
#include "../platform/core/EngineFixture.h"

#include "avatar/FindclosestPower.h"
#include "freemode/pointState.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using platform::SceneObject;

class PowerSpawnerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        templateFile("Orb", R"({"object": {"name": "Orb", "tag": "Power"}})");
        const std::string point = R"(, "components": [{"type": "pointState"}]})";
        scene("Yard", R"({"objects": [
            {"name": "Spawner", "components": [{"type": "FindclosestPower", "fields": {
                "pointsTospawn": ["/Bare", "/P1", "/P2", "/P3", "/P4", "/Far"],
                "EnemiesForSpwan": ["Orb"], "spawnDistance": 10}}]},
            {"name": "Bare", "position": [1, 0, 1]},
            {"name": "P1", "position": [3, 0, 0])" +
                          point + R"(,
            {"name": "P2", "position": [0, 0, 4])" +
                          point + R"(,
            {"name": "P3", "position": [-5, 0, 0], "rotation": [0, 90, 0])" +
                          point + R"(,
            {"name": "P4", "position": [0, 0, -6])" +
                          point + R"(,
            {"name": "Far", "position": [40, 0, 0])" +
                          point + R"(]})");
        start().loadSceneNow("Yard");
    }
    // Runs frames of 1/60 s until `time` seconds of game time have passed since the start.
    void until(double time) {
        while (engine().clock().time() < time)
            engine().frame(1.0 / 60.0);
    }
    FindclosestPower& spawner() { return *engine().findPath("/Spawner")->getComponent<FindclosestPower>(); }
    bool taken(const char* point) { return engine().findPath(point)->getComponent<pointState>()->powerGet; }
    std::vector<SceneObject*> pickups() {
        std::vector<SceneObject*> out;
        for (SceneObject* root : engine().roots())
            if (root->name() == "Orb" && !root->isDestroyed()) out.push_back(root);
        return out;
    }
    static glm::vec3 at(const platform::ObjectRef& o) { return o ? o->position() : glm::vec3(-99); }
};

TEST_F(PowerSpawnerTest, ThreeSlotsFillAfterFiveSecondsAndAHiddenPickupKeepsItsSlot) {
    until(4.95);
    EXPECT_TRUE(pickups().empty());

    until(5.1);
    ASSERT_EQ(pickups().size(), 3u);
    FindclosestPower& s = spawner();
    EXPECT_EQ(at(s.Enemy), glm::vec3(3, 0, 0));
    EXPECT_EQ(at(s.Enemy2), glm::vec3(0, 0, 4));
    EXPECT_EQ(at(s.Enemy3), glm::vec3(-5, 0, 0));
    EXPECT_NEAR(s.Enemy3->eulerAngles().y, 90, 0.01f) << "a pickup stands as its point does";
    EXPECT_TRUE(s.tempObj == platform::ObjectRef(engine().findPath("/P1")));
    EXPECT_TRUE(s.one && s.two && s.three);
    EXPECT_TRUE(taken("/P1") && taken("/P2") && taken("/P3"));
    EXPECT_FALSE(taken("/P4"));

    // A pickup the player cannot see still holds its slot: the free near point stays free.
    s.Enemy->setActive(false);
    until(15.1);
    EXPECT_EQ(pickups().size(), 3u);
    EXPECT_TRUE(s.one) << "a hidden pickup is not gone";
    until(25.1);
    EXPECT_TRUE(taken("/P1"));
    EXPECT_FALSE(taken("/P4"));
    EXPECT_FALSE(taken("/Far"));
}

TEST_F(PowerSpawnerTest, APointStaysTakenFiveSecondsAfterItsPickupIsDestroyed) {
    until(5.1);
    engine().destroy(*spawner().Enemy2.get());
    until(14.9);
    FindclosestPower& s = spawner();
    EXPECT_TRUE(s.two) << "found gone only at the next run";

    until(15.1); // that run starts the release: the flag goes, the point stays held
    EXPECT_FALSE(s.two);
    EXPECT_TRUE(taken("/P2"));
    EXPECT_TRUE(s.temp2 == platform::ObjectRef(engine().findPath("/P2")));
    EXPECT_EQ(pickups().size(), 2u) << "no slot is empty while its point is held";
    EXPECT_FALSE(taken("/P4"));

    until(19.9);
    EXPECT_TRUE(taken("/P2"));
    until(20.1);
    EXPECT_FALSE(taken("/P2"));
    EXPECT_FALSE(s.temp2);

    // The next run fills the slot again at the first free near point in order, which is P2 again.
    until(25.1);
    ASSERT_EQ(pickups().size(), 3u);
    EXPECT_EQ(at(s.Enemy2), glm::vec3(0, 0, 4));
    EXPECT_TRUE(s.two);
}

TEST_F(PowerSpawnerTest, AReleaseCutShortByHidingTheSpawnerFinishesOnceItIsShown) {
    until(5.1);
    engine().destroy(*spawner().Enemy.get());
    until(16); // the run at 15 s started the release
    ASSERT_FALSE(spawner().one);
    engine().findPath("/Spawner")->setActive(false);
    until(30);
    engine().findPath("/Spawner")->setActive(true);
    until(45.5);
    FindclosestPower& s = spawner();
    ASSERT_TRUE(s.Enemy) << "slot 1 was never freed";
    EXPECT_EQ(at(s.Enemy), glm::vec3(3, 0, 0));
    EXPECT_EQ(pickups().size(), 3u);
}

} // namespace
