// Traffic cars on a small street cross: following a lane and turning at its end, stopping for the avatar,
// for another car and for someone on a zebra, and a wreck standing still.
#include "TrafficFixture.h"

#include "app/Console.h"

#include <map>
#include <set>

using namespace traffic_testing;
using platform::TrafficCar;
using platform::TrafficNetwork;

namespace {

float laneOffset(TrafficNetwork& n, const TrafficCar& car) {
    const auto& l = n.laneList()[static_cast<std::size_t>(car.laneIndex())];
    glm::vec3 d = car.object().position() - l.start;
    d -= l.direction * glm::dot(d, l.direction);
    d.y = 0;
    return glm::length(d);
}

} // namespace

TEST_F(TrafficTest, ALaneEndLinksToTheLanesLeavingItsJunctionStraightLeftAndRight) {
    loadStreets("");
    TrafficNetwork& n = network();
    ASSERT_EQ(n.laneCount(), 4);
    const auto& in = n.laneList()[static_cast<std::size_t>(n.laneIndex("NorthIn"))];
    std::map<std::string, int> turns;
    for (const auto& e : in.exits)
        turns[n.laneList()[static_cast<std::size_t>(e.lane)].name] = e.turn;
    EXPECT_EQ(turns, (std::map<std::string, int>{{"NorthOut", 0}, {"WestEast", 1}, {"EastWest", -1}}));
    // Entered where the end meets them: WestEast at x = 2, 62 m from its start at x = -60.
    for (const auto& e : in.exits) {
        if (e.lane == n.laneIndex("WestEast")) {
            EXPECT_NEAR(e.entry, 62.0f, 0.01f);
        }
    }
    // Nothing leaves where NorthOut ends, not even a lane back: a dead end.
    EXPECT_TRUE(n.laneList()[static_cast<std::size_t>(n.laneIndex("NorthOut"))].exits.empty());
}

TEST_F(TrafficTest, ACarKeepsToItsLaneAndAtItsEndTurnsIntoALaneLeavingTheJunction) {
    std::set<std::string> chosen;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        loadStreets(car("Car", 3.5f, -48, 10, R"({"lane": "NorthIn"})"), seed);
        TrafficCar& c = carAt("/Car");
        float worstOffset = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (c.laneIndex() >= 0 && c.lane == "NorthIn" && c.distanceAlong() > 25)
                    worstOffset = std::max(worstOffset, laneOffset(network(), c));
                return c.lane != "NorthIn" && c.laneIndex() >= 0;
            },
            20))
            << "seed " << seed;
        // Started 1.5 m off the centre line, it is back on it well before the junction.
        EXPECT_LT(worstOffset, 0.3f) << "seed " << seed;
        chosen.insert(c.lane);
        ASSERT_TRUE(c.lane == "NorthOut" || c.lane == "WestEast" || c.lane == "EastWest") << c.lane;
        // Some seconds later it drives along the new lane, on its centre line.
        seconds(4);
        const auto& l = network().laneList()[static_cast<std::size_t>(c.laneIndex())];
        EXPECT_GT(glm::dot(glm::normalize(c.object().forward()), l.direction), 0.98f) << c.lane;
        EXPECT_LT(laneOffset(network(), c), 0.5f) << c.lane;
        EXPECT_GT(c.speed(), 3.0f);
    }
    // The seeded random sends cars different ways.
    EXPECT_GE(chosen.size(), 2u);
}

TEST_F(TrafficTest, ACarStopsForTheAvatarStandingAheadAndDrivesOnWhenItGoes) {
    loadStreets(car("Car", 2, -48, 0, R"({"lane": "NorthIn"})") + ", " + avatar(2, -25));
    TrafficCar& c = carAt("/Car");
    seconds(2);
    EXPECT_GT(c.speed(), 3.0f);
    ASSERT_TRUE(runUntil([&] { return c.speed() == 0.0f; }, 10));
    seconds(1);
    EXPECT_EQ(c.speed(), 0.0f);
    EXPECT_EQ(c.blockedBy(), "avatar");
    const float front = c.object().position().z + c.halfLength;
    EXPECT_LT(front, -25.5f); // short of the avatar's hit box
    EXPECT_GT(front, -25.5f - c.stopGap - 1.0f);
    // The avatar steps off the street: the car drives on past where it stood.
    object("/Avatar").setPosition({12, 0, -25});
    seconds(4);
    EXPECT_GT(c.speed(), 3.0f);
    EXPECT_GT(c.object().position().z, -20.0f);
}

TEST_F(TrafficTest, ACarStopsBehindAnotherAndAWreckStandsStill) {
    loadStreets(car("Front", 2, -38, 0, R"({"lane": "NorthIn"})") + ", " +
                car("Back", 2, -50, 0, R"({"lane": "NorthIn", "maxSpeed": 14})"));
    TrafficCar& front = carAt("/Front");
    TrafficCar& back = carAt("/Back");
    seconds(1.5);
    ASSERT_GT(front.speed(), 2.0f);
    // The front car's body is hidden, as a death hides it: it stops where it is and stays.
    object("/Front/Body").setActive(false);
    frames();
    EXPECT_TRUE(front.wrecked());
    EXPECT_EQ(front.speed(), 0.0f);
    const glm::vec3 wreckAt = front.object().position();
    seconds(5);
    EXPECT_EQ(front.object().position(), wreckAt);
    // The one behind stopped short of it.
    EXPECT_EQ(back.speed(), 0.0f);
    EXPECT_EQ(back.blockedBy(), "car");
    const float gap = (wreckAt.z - front.halfLength) - (back.object().position().z + back.halfLength);
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, back.stopGap + 1.0f);
    // Shown again, the wreck drives off and the one behind follows.
    object("/Front/Body").setActive(true);
    seconds(3);
    EXPECT_FALSE(front.wrecked());
    EXPECT_GT(front.speed(), 2.0f);
    EXPECT_GT(back.speed(), 0.0f);
}

TEST_F(TrafficTest, ACarStopsBeforeAZebraSomeoneStandsOnAndGoesWhenItIsClear) {
    const std::string walker = R"({"name": "Walker", "position": [1.5, 0, -9], "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]})";
    loadStreets(car("Car", 2, -40, 0, R"({"lane": "NorthIn"})") + ", " + walker);
    TrafficCar& c = carAt("/Car");
    ASSERT_TRUE(runUntil([&] { return c.speed() == 0.0f && c.object().position().z > -35; }, 10));
    seconds(1);
    EXPECT_EQ(c.blockedBy(), "crossing");
    // Short of the zebra's near edge (z = -11), the walker being on it.
    EXPECT_LT(c.object().position().z + c.halfLength, -11.0f);
    object("/Walker").setPosition({20, 0, -20});
    seconds(3);
    EXPECT_GT(c.object().position().z + c.halfLength, -7.0f);
}

TEST_F(TrafficTest, AConsoleScriptReadsACarsLaneAndSpeed) {
    loadStreets(car("Car", 2, -48, 0, R"({"lane": "NorthIn"})") + ", " + avatar(2, -20));
    app::Console console(engine(), 1.0 / 60.0);
    const std::pair<const char*, const char*> script[] = {
        {"step 60", "ok"},
        {"get /Car:TrafficCar.lane", "\"NorthIn\""},
        {"expect /Car:TrafficCar.speed > 3", "ok"},
        {"until /Car:TrafficCar.speed == 0 10", "ok"},
        {"get @TrafficCar.blockedBy", "\"avatar\""},
        {"set /Avatar.active false", "ok"},
        {"step 120", "ok"},
        {"expect @TrafficCar.speed > 3", "ok"},
    };
    for (const auto& [line, reply] : script)
        EXPECT_EQ(console.execute(line).line(), reply) << line;
}

TEST_F(TrafficTest, SomethingSolidInTheLaneStopsACarButTheCitysOwnFurnitureDoesNot) {
    const std::string box = R"({"name": "Crate", "position": [2, 0, -25], "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1.5, 1], "center": [0, 0.75, 0]}}]})";
    const std::string rolling = R"({"name": "Crate", "position": [2, 0, -25], "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1.5, 1], "center": [0, 0.75, 0]}},
        {"type": "RigidBody", "fields": {"mass": 20}}]})";
    const struct {
        const char* what;
        std::string objects, cityExtra;
        bool stops;
    } cases[] = {
        {"a static crate dropped on the street", box, "", true},
        {"a crate that moves under physics", rolling, "", true},
        {"a post of the city itself", "", box + ",", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string objects = car("Car", 2, -48, 0, R"({"lane": "NorthIn"})");
        if (!c.objects.empty()) objects += ", " + c.objects;
        loadStreets(objects, 1, c.cityExtra);
        TrafficCar& car = carAt("/Car");
        seconds(6);
        if (c.stops) {
            EXPECT_EQ(car.speed(), 0.0f);
            EXPECT_EQ(car.blockedBy(), "obstacle");
            EXPECT_LT(car.object().position().z + car.halfLength, -25.5f);
        } else {
            EXPECT_GT(car.object().position().z, -20.0f);
        }
    }
}

TEST_F(TrafficTest, OfTwoCarsWhoseWaysCrossTheLaterOneWaitsForTheOtherToPass) {
    // Both some 20 m from where their ways meet (x = 2, z = -2), at the same speed.
    loadStreets(car("North", 2, -22, 0, R"({"lane": "NorthIn"})") + ", " +
                car("East", -18, -2, 90, R"({"lane": "WestEast"})"));
    TrafficCar& north = carAt("/North");
    TrafficCar& east = carAt("/East");
    float closest = 1e9f;
    bool someoneWaited = false;
    for (int i = 0; i < 8 * 60; ++i) {
        frames();
        closest = std::min(closest, glm::distance(north.object().position(), east.object().position()));
        someoneWaited = someoneWaited || north.blockedBy() == "junction" || east.blockedBy() == "junction";
    }
    EXPECT_TRUE(someoneWaited);
    EXPECT_GT(closest, 3.0f);
    // Both went on through.
    EXPECT_GT(east.object().position().x, 10.0f);
    EXPECT_NE(north.lane, "NorthIn");
}
