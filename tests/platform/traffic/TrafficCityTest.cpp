// The game's traffic in the game's city: the lane net the city's lanes make, the six car types as the
// holder "TrafficCars" puts them out, and a car shot dead standing as a wreck before it comes back whole.
#include "TrafficFixture.h"

#include "opponents/DamageManager.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/ObjectPool.h"

#include <filesystem>
#include <map>
#include <set>

namespace traffic_testing {

namespace fs = std::filesystem;

class TrafficCityTest : public TrafficTest {
  protected:
    void SetUp() override {
        TrafficTest::SetUp();
        const fs::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        for (const char* folder : {"templates", "models", "audio"})
            fs::copy(source / folder, content_.path() / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The city, the traffic holder and a stand-in avatar at a free-mode start on a north-south street.
    void loadCity(int cars = 40) {
        scene("Town", R"({"objects": [{"name": "City", "template": "City"},
            {"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "TrafficCars", "template": "TrafficCars", "fields": {"TrafficManager": {"carCount": )" +
                          std::to_string(cars) + "}}}, " + avatar(27, 100) + "]}");
        start().loadSceneNow("Town");
    }
    platform::TrafficManager& manager() {
        return *object("/TrafficCars").getComponent<platform::TrafficManager>();
    }
};

TEST_F(TrafficCityTest, EveryLaneOfTheCityTurnsOffAtItsJunctionsAndLeadsOnAtItsEndNeverBackTheWayItCame) {
    loadCity(0);
    auto& n = *object("/TrafficCars").getComponent<platform::TrafficNetwork>();
    ASSERT_EQ(n.laneCount(), 72);
    EXPECT_GT(n.zebraCount(), 600);
    for (const auto& lane : n.laneList()) {
        SCOPED_TRACE(lane.name);
        ASSERT_FALSE(lane.exits.empty());
        int leftOnTheWay = 0, rightOnTheWay = 0, atTheEnd = 0;
        for (const auto& e : lane.exits) {
            EXPECT_NE(e.turn, 2);
            const bool onTheWay = e.leave >= 0;
            const glm::vec3 from = lane.at(onTheWay ? e.leave : lane.length);
            const auto& into = n.laneList()[static_cast<std::size_t>(e.lane)];
            EXPECT_LT(glm::distance(into.at(e.entry), from), 9.01f) << "a turn joins its lane near where it leaves";
            if (onTheWay) {
                EXPECT_GT(e.leave, 0);
                EXPECT_LT(e.leave, lane.length);
                leftOnTheWay += e.turn == -1;
                rightOnTheWay += e.turn == 1;
            } else {
                ++atTheEnd;
            }
        }
        EXPECT_GT(atTheEnd, 0);
        // On the streets along the map's edge only the turns into the city lead anywhere.
        const float across = std::abs(lane.direction.x) > 0.5f ? lane.start.z : lane.start.x;
        const bool edge = std::abs(across) > 340;
        EXPECT_GT(leftOnTheWay + rightOnTheWay, 10) << "its junctions on the way turn off";
        if (!edge) {
            EXPECT_GT(leftOnTheWay, 5) << "left";
            EXPECT_GT(rightOnTheWay, 5) << "and right";
        }
    }
}

TEST_F(TrafficCityTest, SixCarTypesCarryTheirHealthBodyAndColliderAsTrafficOfTheCity) {
    loadCity(0);
    const std::set<std::string> expected = {"TrafficSedan", "TrafficTaxi",      "TrafficVan",
                                            "TrafficBus",   "TrafficPoliceCar", "TrafficSportsCar"};
    std::set<std::string> listed;
    for (const auto& t : manager().cars)
        listed.insert(t.name);
    EXPECT_EQ(listed, expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        platform::SceneObject* o = engine().instantiate({name}, {27, 0, 60}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(o);
        platform::SceneObject* body = o->findChild("Body");
        platform::SceneObject* hull = o->findChild("Hull");
        ASSERT_TRUE(body && hull);
        EXPECT_EQ(hull->tag(), "traffic");
        const auto* health = hull->getComponent<DamageManager>();
        ASSERT_TRUE(health);
        ASSERT_EQ(health->parent.size(), 1u);
        EXPECT_EQ(health->parent[0].get(), body);
        EXPECT_EQ(health->HP, 20);
        EXPECT_EQ(o->getComponent<platform::TrafficCar>()->body.get(), body);
        EXPECT_TRUE(hull->getComponent<platform::RigidBody>()->isKinematic());
        EXPECT_TRUE(hull->getComponent<platform::BoxCollider>());
        EXPECT_TRUE(body->getComponent<platform::MeshRenderer>());
        engine().destroy(*o);
    }
}

TEST_F(TrafficCityTest, ACarShotDeadStandsAsAWreckThenComesBackWholeWithTwentyHitPoints) {
    loadCity(6);
    seconds(3);
    ASSERT_EQ(manager().liveCount(), 6);
    platform::TrafficCar* car = nullptr;
    for (const auto& ref : manager().liveCars())
        if (ref.get()->speed() > 2) car = ref.get();
    ASSERT_TRUE(car);
    platform::SceneObject& o = car->object();
    o.findChild("Hull")->sendMessage("ApplyDamage",
                                     platform::FieldTraits<platform::DamagePack>::get({25, {}}));
    EXPECT_FALSE(o.findChild("Body")->activeSelf());
    EXPECT_TRUE(o.activeSelf()); // the traffic object itself stays
    frames();
    EXPECT_TRUE(car->wrecked());
    const glm::vec3 wreckAt = o.position();
    seconds(2);
    EXPECT_EQ(o.position(), wreckAt);
    EXPECT_EQ(car->speed(), 0.0f);
    const int recycledBefore = manager().recycled();
    const int createdBefore = platform::ObjectPool::current()->created();
    seconds(2.5);
    EXPECT_GE(manager().recycled(), recycledBefore + 1); // cars that drove far away went back too
    // The wreck went back and, the pool holding a car, the manager's next car is that very instance, whole.
    EXPECT_EQ(platform::ObjectPool::current()->created(), createdBefore);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(o.findChild("Body")->activeSelf());
    EXPECT_EQ(o.findChild("Hull")->getComponent<DamageManager>()->HP, 20);
    EXPECT_FALSE(car->wrecked());
}

TEST_F(TrafficCityTest, FortyCarsDriveTheCityForFiveMinutesNeitherCollidingNorLockingUp) {
    loadCity(40);
    // Closer than 3 m centre to centre, two cars overlap: neighbouring lanes are 3.5 m apart. Cars that
    // block each other round a junction would sooner or later lock the streets up.
    int overlaps = 0, leastMoving = 40, innerTurns = 0;
    std::map<const platform::TrafficCar*, std::string> lastLane;
    for (int quarter = 0; quarter < 5 * 60 * 4; ++quarter) {
        seconds(0.25);
        const auto& live = manager().liveCars();
        int moving = 0;
        for (std::size_t i = 0; i < live.size(); ++i) {
            moving += live[i].get()->speed() > 0.5f;
            // A car that changes lanes well inside the map turned off at one of its inner junctions.
            const platform::TrafficCar* car = live[i].get();
            const glm::vec3 at = car->object().position();
            auto [seen, first] = lastLane.try_emplace(car, car->lane);
            if (!first && seen->second != car->lane && std::abs(at.x) < 300 && std::abs(at.z) < 300) ++innerTurns;
            seen->second = car->lane;
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const glm::vec3 a = live[i].get()->object().position(),
                                b = live[j].get()->object().position();
                // Squeezing out of a locked junction is the one time a car may pass through another.
                const bool squeezing = live[i].get()->takingTurn() || live[j].get()->takingTurn();
                if (glm::distance(a, b) < 3.0f && !squeezing) ++overlaps;
            }
        }
        if (quarter >= 40) leastMoving = std::min(leastMoving, moving);
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(innerTurns, 40) << "cars turn at the city's inner junctions, not only at its edge";
    EXPECT_EQ(manager().liveCount(), 40);
    EXPECT_GT(leastMoving, 20);
}

} // namespace traffic_testing
