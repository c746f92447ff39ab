// The traffic manager keeps cars around the avatar through the object pool: far cars and wrecks go back
// and come out again as the same instances, whole.
#include "TrafficFixture.h"

#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

#include <algorithm>
#include <set>

using namespace traffic_testing;
using platform::SceneObject;
using platform::TrafficCar;
using platform::TrafficManager;

namespace traffic_testing {

class TrafficManagerTest : public TrafficTest {
  protected:
    void loadManaged(float avatarX, float avatarZ, int count = 3) {
        loadStreets(avatar(avatarX, avatarZ) +
                    R"(, {"name": "Traffic", "components": [{"type": "TrafficManager",
            "fields": {"cars": ["TestCar"], "carCount": )" +
                    std::to_string(count) + R"(, "spawnMinDistance": 20, "spawnMaxDistance": 40,
            "despawnRadius": 55, "minSpacing": 8, "wreckTime": 2}}]})");
    }
    TrafficManager& manager() { return *object("/Traffic").getComponent<TrafficManager>(); }
    platform::ObjectPool& pool() { return *platform::ObjectPool::current(); }
    std::set<SceneObject*> liveObjects() {
        std::set<SceneObject*> out;
        for (const auto& ref : manager().liveCars())
            if (ref.get()) out.insert(&ref.get()->object());
        return out;
    }
};

} // namespace traffic_testing

TEST_F(TrafficManagerTest, KeepsItsCountOfCarsOnLanesNearTheAvatarButNotOnTopOfIt) {
    loadManaged(0, -20);
    frames(3);
    ASSERT_EQ(manager().liveCount(), 3);
    const glm::vec3 at = object("/Avatar").position();
    for (const auto& ref : manager().liveCars()) {
        const TrafficCar& car = *ref.get();
        const float d = glm::distance(car.object().position(), at);
        EXPECT_GE(d, 20.0f - 0.01f);
        EXPECT_LE(d, 40.0f + 0.01f);
        EXPECT_GE(car.laneIndex(), 0);
        EXPECT_EQ(car.object().tag(), "traffic");
    }
    seconds(3);
    EXPECT_EQ(manager().liveCount(), 3);
    EXPECT_EQ(manager().spawned(), 3);
    EXPECT_EQ(pool().created(), 3);
}

TEST_F(TrafficManagerTest, CarsLeftFarBehindGoBackToThePoolAndTheSameOnesComeOutAgain) {
    loadManaged(0, -20);
    frames(3);
    const std::set<SceneObject*> first = liveObjects();
    ASSERT_EQ(first.size(), 3u);
    // Far from every lane: they all go back, and nothing is near enough to put them out again.
    object("/Avatar").setPosition({0, 0, 400});
    frames(3);
    EXPECT_EQ(manager().liveCount(), 0);
    EXPECT_EQ(manager().recycled(), 3);
    EXPECT_EQ(pool().availableFor({"TestCar"}), 3);
    for (SceneObject* o : first)
        EXPECT_TRUE(o->getComponent<platform::PooledObject>()->inPool());
    // Back at the streets: the same three instances, none made anew.
    object("/Avatar").setPosition({0, 0, -20});
    frames(3);
    EXPECT_EQ(liveObjects(), first);
    EXPECT_EQ(pool().created(), 3);
    EXPECT_EQ(manager().spawned(), 6);
}

TEST_F(TrafficManagerTest, AWreckGoesBackAfterItsTimeAndComesBackWithItsBodyShown) {
    loadManaged(0, -20, 1);
    frames(3);
    ASSERT_EQ(manager().liveCount(), 1);
    SceneObject& car = manager().liveCars()[0].get()->object();
    car.findChild("Body")->setActive(false);
    car.findChild("Lights")->setActive(false);
    seconds(1.5);
    EXPECT_EQ(manager().recycled(), 0); // still standing there, a wreck
    EXPECT_TRUE(car.getComponent<TrafficCar>()->wrecked());
    seconds(1);
    EXPECT_EQ(manager().recycled(), 1);
    // It came straight back out (the pool's only car), whole and driving.
    ASSERT_EQ(manager().liveCount(), 1);
    EXPECT_EQ(&manager().liveCars()[0].get()->object(), &car);
    EXPECT_TRUE(car.findChild("Body")->activeSelf());
    EXPECT_TRUE(car.findChild("Lights")->activeSelf());
    EXPECT_EQ(pool().created(), 1);
    seconds(2);
    EXPECT_FALSE(car.getComponent<TrafficCar>()->wrecked());
    EXPECT_GT(car.getComponent<TrafficCar>()->speed(), 0.0f);
}

TEST_F(TrafficManagerTest, ADestroyedCarIsReplacedAndWithoutAnAvatarNothingIsPutOut) {
    loadManaged(0, -20, 2);
    frames(3);
    ASSERT_EQ(manager().liveCount(), 2);
    SceneObject* gone = &manager().liveCars()[0].get()->object();
    engine().destroy(*gone);
    frames(3);
    EXPECT_EQ(manager().liveCount(), 2);
    EXPECT_EQ(liveObjects().count(gone), 0u);
    EXPECT_EQ(pool().created(), 3);
    // The avatar hidden (a form switch in between): the cars it had stay, no new ones come.
    object("/Avatar").setActive(false);
    engine().destroy(manager().liveCars()[0].get()->object());
    frames(3);
    EXPECT_EQ(manager().liveCount(), 1);
}
