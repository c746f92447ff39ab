// People on foot walking their marker points, and the route riders walking the scene's "Waypoints", on a
// real navigation mesh with real triggers.
#include "GunnerTestArena.h"

#include "opponents/Waypoint.h"
#include "opponents/WaypointManagers.h"
#include "opponents/WaypointRider.h"
#include "opponents/pedestrainWalk.h"
#include "platform/anim/AnimationController.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <map>
#include <set>

namespace {

using opponents_testing::vec;
using platform::NavigationAgent;
using platform::SceneObject;

// Builds pedestrians and markers for the tests below. Some tests let the physics find the markers,
// others call the trigger and collision handlers directly, which fixes the exact moment and tag of
// each contact.
class PeopleWalkTest : public opponents_testing::ArenaTest {
  protected:
    // A marker point as the city has them: a small trigger box tagged "point".
    static std::string point(const std::string& name, glm::vec3 at, int layer = 0) {
        return R"({"name": ")" + name + R"(", "tag": "point", "layer": )" + std::to_string(layer) +
               R"(, "position": )" + vec(at) + R"(, "components": [
                 {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}}]})";
    }
    // A pedestrian from its template at `from`, given these points to follow.
    pedestrainWalk& walker(glm::vec3 from, const std::vector<std::string>& points, bool random = false) {
        // The points are handed over after spawning and before a frame runs. Each path must
        // already exist in the arena, because at() throws on a missing one. The list holds handles
        // in the order given, which is the order walked unless random is set.
        SceneObject& person = spawn("Pedestrian1", from);
        auto& walk = on<pedestrainWalk>(person);
        for (const std::string& p : points)
            walk.pointsToFollow.emplace_back(&at(p));
        walk.randomMove = random;
        return walk;
    }
    // A marker that has been reached is switched off through its collider, so this tells whether
    // it can be triggered at the moment.
    bool colliderOn(const std::string& path) { return on<platform::BoxCollider>(at(path)).enabled(); }
    // Makes a contact without any physics. The tag comes from the argument and not from the
    // object, so one plain object can play the avatar, an opponent or traffic, while the name and
    // layer are the object's own.
    platform::Contact touching(const std::string& path, const std::string& tag) {
        SceneObject& o = at(path);
        return platform::Contact(nullptr, &o, nullptr, o.name(), tag, o.layer());
    }
};

TEST_F(PeopleWalkTest, StandsUntilStartedThenWalksItsPointsInOrderAndRoundAgain) {
    arena(point("A", {10, 0, 0}) + ", " + point("B", {10, 0, 10}) + ", " + point("C", {0, 0, 10}));
    pedestrainWalk& walk = walker({0, 0, 0}, {"/A", "/B", "/C"});
    auto& agent = on<NavigationAgent>(walk.object());
    auto& anim = on<platform::AnimationController>(walk.object());
    // Two seconds of frames show that having points to follow is not enough to set it walking;
    // Move() is what does it here.
    seconds(2);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 0);
    EXPECT_LT(glm::length(walk.object().position()), 0.1f) << "it stands until something starts it";
    EXPECT_TRUE(anim.getBool("stop"));
    EXPECT_FALSE(anim.getBool("move"));

    // The checks that follow run before another frame, so Move() has to release the agent, set its
    // speed and switch the animation at once.
    walk.Move();
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(agent.speed(), 1.5f);
    EXPECT_TRUE(anim.getBool("move"));
    std::vector<std::string> heading;
    // The fifth heading is set on reaching A for the second time. That is 10 + 10 + 10 + 14.1
    // units, about 29 s at 1.5 a second, which fits in the 40 s allowed.
    for (int i = 0; i < 60 * 40 && heading.size() < 5; ++i) {
        frames(1);
        const SceneObject* t = walk.target.get();
        // Only a change of target is noted, so the list shows the order of headings and not one
        // entry per frame.
        if (t && (heading.empty() || heading.back() != t->name())) heading.push_back(t->name());
    }
    EXPECT_EQ(heading, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    EXPECT_EQ(anim.state(), "Walk");
}

TEST_F(PeopleWalkTest, APointReachedWithinFiveSecondsOfAnotherLeavesTheFirstOffForGood) {
    // A and B lie 2 apart on the way to the far point C: both are passed within 5 s.
    arena(point("A", {6, 0, 0}) + ", " + point("B", {8, 0, 0}) + ", " + point("C", {40, 0, 0}));
    // From x = 3 at 1.5 a second, the centre reaches A's near face at 5.25 after 1.5 s and B's at
    // 7.25 after about 2.8 s. The gap of 1.3 s is well inside the five seconds a marker stays off.
    pedestrainWalk& walk = walker({3, 0, 0}, {"/A", "/B", "/C"});
    frames(1);
    walk.Move();
    seconds(4.5);
    // colliderTemp holds one marker, so reaching B replaces A before A's five seconds are up.
    ASSERT_EQ(walk.colliderTemp.get(), &at("/B")) << "it has passed both";
    EXPECT_FALSE(colliderOn("/A"));
    EXPECT_FALSE(colliderOn("/B"));
    // After 12.5 s in all, B's five seconds have passed, while the walker is only near x = 22. C
    // at x = 40 has not been reached and so must still be on.
    seconds(8);
    EXPECT_FALSE(colliderOn("/A")) << "only the last point is remembered and switched on again";
    EXPECT_TRUE(colliderOn("/B"));
    EXPECT_TRUE(colliderOn("/C"));
}

TEST_F(PeopleWalkTest, TheNextPointIsTheFollowingOneOrWithRandomMoveAnyIncludingTheSame) {
    arena(point("A", {30, 0, 0}) + ", " + point("B", {30, 0, 30}) + ", " + point("C", {0, 0, 30}));
    pedestrainWalk& ordered = walker({0, 0, 0}, {"/A", "/B", "/C"});
    pedestrainWalk& random = walker({-5, 0, 0}, {"/A", "/B", "/C"}, true);
    frames(1);
    std::vector<int> inOrder;
    std::map<int, int> drawn;
    int repeats = 0;
    for (int i = 0; i < 120; ++i) {
        // A is touched every time, even when another point is the target: any contact tagged
        // "point" moves the step on, whichever marker it was.
        ordered.onTriggerEntry(touching("/A", "point"));
        if (i < 4) inOrder.push_back(ordered.currentPoint());
        const int before = random.currentPoint();
        random.onTriggerEntry(touching("/A", "point"));
        ++drawn[random.currentPoint()];
        if (random.currentPoint() == before) ++repeats;
        // The index and the target have to change together; a stale target would send the
        // pedestrian to one point while counting another.
        ASSERT_EQ(random.target.get(), random.pointsToFollow[random.currentPoint()].get());
    }
    EXPECT_EQ(inOrder, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(drawn.size(), 3u) << "every point is drawn";
    // With three points and even odds, about 40 of the 120 draws repeat the previous one, so a
    // rule that excluded the current point would show here.
    EXPECT_GT(repeats, 0) << "the point just reached may come again";
}

TEST_F(PeopleWalkTest, SomethingOnLayer11StartsAStandingPedestrian) {
    // Layer 11 starts it; a marker on layer 11 counts as a point all the same.
    arena(point("A", {20, 0, 0}) + R"(, {"name": "Starter", "layer": 11, "position": [0, 0, 0]},
          {"name": "Other", "layer": 3, "position": [0, 0, 0]})");
    pedestrainWalk& walk = walker({0, 0, 0}, {"/A"});
    auto& agent = on<NavigationAgent>(walk.object());
    frames(1);
    // The object on layer 3 comes first, while the pedestrian still stands. After a start, a wrong
    // reaction to it could no longer be told apart.
    walk.onTriggerEntry(touching("/Other", "Untagged"));
    EXPECT_TRUE(agent.isStopped());
    walk.onTriggerEntry(touching("/Starter", "Untagged"));
    EXPECT_FALSE(agent.isStopped());
    EXPECT_EQ(walk.target.get(), &at("/A"));
}

TEST_F(PeopleWalkTest, WithNoPointsToFollowAMarkerLeavesItWhereItWas) {
    // An empty list has no point 0 to head for: the step is skipped, the marker still goes off for 5 s.
    arena(point("A", {0, 0, 0}));
    for (bool random : {false, true}) {
        SCOPED_TRACE(random);
        // The pedestrian stands 5 units from the marker, outside its box, so the contact made by
        // hand below is the one that switches it off.
        pedestrainWalk& walk = walker({5, 0, 0}, {}, random);
        frames(1);
        walk.onTriggerEntry(touching("/A", "point"));
        EXPECT_EQ(walk.currentPoint(), 0);
        EXPECT_FALSE(walk.target);
        EXPECT_FALSE(colliderOn("/A"));
        // Just past the five seconds. The second round uses the same marker, so it also relies on
        // the collider being on again here.
        seconds(5.1);
        EXPECT_TRUE(colliderOn("/A"));
    }
}

TEST_F(PeopleWalkTest, StandsWhileTheAvatarOrAnOpponentPushesAndWalksOnWhenTheyPart) {
    arena(point("A", {20, 0, 0}) + R"(, {"name": "Thing", "position": [0, 0, 0]})");
    pedestrainWalk& walk = walker({0, 0, 0}, {"/A"});
    auto& agent = on<NavigationAgent>(walk.object());
    frames(1);
    struct Case {
        const char* tag;
        bool stops;
    };
    // The avatar is recognised by the tag of its hit box, not by the "Player" tag of its body, so
    // a "Player" contact must leave the walker moving.
    for (const Case& c :
         {Case{"HitBox", true}, Case{"Enemy", true}, Case{"traffic", false}, Case{"Player", false}}) {
        SCOPED_TRACE(c.tag);
        // Sets it walking before each case, so a stop can only come from the contact that follows.
        walk.Move();
        walk.onCollisionEntry(touching("/Thing", c.tag));
        EXPECT_EQ(agent.isStopped(), c.stops);
        EXPECT_EQ(agent.speed(), c.stops ? 0 : 1.5f);
        // For the two tags that stopped it, this must start it again. For the other two it must
        // change nothing, which is why the same checks serve all four.
        walk.onCollisionExit(touching("/Thing", c.tag));
        EXPECT_FALSE(agent.isStopped());
        EXPECT_EQ(agent.speed(), 1.5f);
    }
}

TEST_F(PeopleWalkTest, RouteRiderWalksTheChildrenOfWaypointsInOrderThenGoes) {
    // The children are out of name order on purpose: the route is their child order.
    arena(R"({"name": "Waypoints", "children": [
                {"name": "P2", "position": [4, 0, 0]}, {"name": "P0", "position": [4, 0, 4]},
                {"name": "P1", "position": [0, 0, 4]}]},
             {"name": "Rider", "components": [{"type": "WaypointRider", "fields": {"movementSpeed": 4}}]})");
    // Held by handle: the rider's object is gone once it has arrived.
    const platform::ObjectRef rider(&at("/Rider"));
    std::vector<std::string> reached;
    bool facedAlong = true;
    int framesRun = 0;
    // The handle is read again after each frame, because the rider may be removed during that
    // frame and a pointer kept from before would dangle.
    for (; framesRun < 60 * 6 && rider.get(); ++framesRun) {
        frames(1);
        SceneObject* self = rider.get();
        if (!self) break;
        const auto& ride = on<WaypointRider>(*self);
        for (const platform::ObjectRef& point : ride._waypoints) {
            const SceneObject* p = point.get();
            // At 4 units a second it moves about 0.067 a frame, so a circle of 0.15 cannot be
            // stepped over on the way through a point. The last point has to be caught on the
            // approach, since the rider is gone once it arrives.
            if (glm::distance(p->position(), self->position()) < 0.15f &&
                (reached.empty() || reached.back() != p->name()))
                reached.push_back(p->name());
        }
        // On the second leg, from (4, 0, 4) to (0, 0, 4), it looks along -x once it has turned.
        if (ride._targetWaypoint == 2 && self->position().x < 3.0f)
            facedAlong = facedAlong && glm::dot(self->forward(), glm::vec3(-1, 0, 0)) > 0.99f;
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"P2", "P0", "P1"}));
    EXPECT_TRUE(facedAlong);
    // 4 + 4 + 4 units at 4 a second: it is removed at the last point, about 3 s in.
    EXPECT_FALSE(rider.get());
    EXPECT_NEAR(framesRun / 60.0, 3.0, 0.2);
}

TEST_F(PeopleWalkTest, RouteRiderWithoutARouteStaysPut) {
    arena(R"({"name": "Rider", "position": [1, 0, 1], "components": [{"type": "WaypointRider"}]})");
    seconds(1);
    // Compared exactly, so a rider without a route may not shift even by a rounding error.
    EXPECT_EQ(at("/Rider").position(), glm::vec3(1, 0, 1));
}

TEST_F(PeopleWalkTest, MarkerPointsAreInvisibleAndGatheredHiddenOrShown) {
    arena(
        R"({"name": "M1", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}, {"type": "Waypoint"}]},
             {"name": "Hidden", "active": false, "children": [{"name": "M2", "components": [{"type": "Waypoint"}]}]},
             {"name": "Group", "children": [{"name": "M3", "components": [
                 {"type": "MeshRenderer", "fields": {"mesh": "sphere"}}, {"type": "Waypoint"}]}]},
             {"name": "Manager", "components": [{"type": "WaypointManagers"}]})");
    frames(1);
    std::set<std::string> gathered;
    // M2 sits under an inactive parent and must be found all the same. Names go into a set, so the
    // order of gathering does not matter and a marker gathered twice would not show.
    for (const auto& w : on<WaypointManagers>(at("/Manager")).Waypoints)
        gathered.insert(w.get()->object().name());
    EXPECT_EQ(gathered, (std::set<std::string>{"M1", "M2", "M3"}));
    EXPECT_FALSE(on<platform::MeshRenderer>(at("/M1")).enabled());
    EXPECT_FALSE(on<platform::MeshRenderer>(at("/Group/M3")).enabled());
}

// The game's own city: the route riders ride its "Waypoints" and pedestrians walk its marker points.
class PeopleInTheCityTest : public PeopleWalkTest {
  protected:
    // The objects follow the city after a comma, so the string must not be empty or the scene
    // would not be valid JSON.
    void city(const std::string& objects) {
        scene("Town", R"({"objects": [{"name": "City", "template": "City"}, )" + objects + "]}");
        start().loadSceneNow("Town");
    }
};

TEST_F(PeopleInTheCityTest, ARiderRidesTheCitysRouteInOrderAndAPedestrianWalksItsMarkers) {
    city(R"({"name": "Rider", "components": [{"type": "WaypointRider", "fields": {"movementSpeed": 12}}]})");
    SceneObject& route = at("/City/Waypoints");
    // Five route points are the least that can give the five targets, 0 to 4, asked for at the
    // end.
    ASSERT_GT(route.childCount(), 4u);
    SceneObject& rider = at("/Rider");
    // Done before the first frame, so the ride begins on the route and not with a trip from the
    // origin.
    rider.setPosition(route.child(0)->position());
    // Two markers of one junction: across the street from each other, the zebra between them.
    pedestrainWalk& walk = walker(at("/City/Markers/Point_1_1_0").position() + glm::vec3(0, 0, 3),
                                  {"/City/Markers/Point_1_1_1", "/City/Markers/Point_1_1_0"});
    frames(1);
    walk.Move();
    std::vector<int> targets{on<WaypointRider>(rider)._targetWaypoint};
    std::vector<std::string> walkedTo;
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        // The rider is read through a plain reference for the whole 30 s. At 12 units a second
        // that is 360 units, and the route has to be longer, because a rider is removed at its
        // last point.
        const int t = on<WaypointRider>(rider)._targetWaypoint;
        if (t != targets.back()) targets.push_back(t);
        if (const SceneObject* p = walk.target.get(); p && (walkedTo.empty() || walkedTo.back() != p->name()))
            walkedTo.push_back(p->name());
    }
    ASSERT_GE(targets.size(), 5u);
    for (std::size_t k = 0; k < targets.size(); ++k)
        EXPECT_EQ(targets[k], static_cast<int>(k)) << "route points one after the other";
    // The walker starts 3 units from Point_1_1_0 but heads for Point_1_1_1, which is first in its
    // list. Three headings mean exactly two arrivals in the 30 s, so a change of walking speed or
    // of marker spacing can alter this list.
    EXPECT_EQ(walkedTo, (std::vector<std::string>{"Point_1_1_1", "Point_1_1_0", "Point_1_1_1"}));
}

} // namespace
