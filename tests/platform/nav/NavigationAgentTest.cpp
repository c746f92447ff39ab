/*
 * Drives navigation agents over a flat ground and checks how they plan, move, avoid each other and
 * stop. A test describes its agents and walls as JSON, loads them with loadOnGround() and gives
 * destinations, then advances time with frames() or with walk(), which returns once the agent has
 * stood still for ten frames or its frame limit is reached. Agents found by agentAt() belong to
 * the loaded scene, so tests that loop over cases look them up again after engine_.reset().
 */
#include "NavigationFixture.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

using platform::NavigationAgent;

namespace {

class NavigationAgentTest : public nav_testing::NavigationTest {};

TEST_F(NavigationAgentTest, WalksToItsDestinationAndStopsAtItsStoppingDistance) {
    for (const float stopping : {0.0f, 3.0f}) {
        SCOPED_TRACE(stopping);
        loadOnGround(agent("Walker", -10, 0, R"({"stoppingDistance": )" + std::to_string(stopping) + "}"));
        frames(1);
        NavigationAgent& a = agentAt("/Walker");
        ASSERT_TRUE(a.isOnNavMesh());
        const glm::vec3 target{10, 0, 0};
        ASSERT_TRUE(a.setDestination(target));
        EXPECT_TRUE(a.hasPath());
        // From x = -10 to x = 10 is 20 m. The stopping distance is not taken off, so with 3 the
        // agent halts near x = 7 with about 3 m remaining.
        const float atStart = a.remainingDistance();
        EXPECT_NEAR(atStart, 20, 0.1f);

        walk(a);
        const glm::vec3 end = a.object().position();
        EXPECT_NEAR(glm::distance(end, target), stopping, 0.5f);
        EXPECT_LE(a.remainingDistance(), stopping + 0.05f);
        EXPECT_LT(a.remainingDistance(), atStart);
        // A forward x above 0.99 allows a heading about 8 degrees off due east.
        EXPECT_GT(a.object().forward().x, 0.99f) << "it should face the way it walked";
        engine_.reset();
    }
}

TEST_F(NavigationAgentTest, GoesAroundAnObstacleNeverThroughIt) {
    // The wall covers x from -1 to 1 and z from -12 to 12, which leaves a gap of 8 m at both ends
    // of the 40 m ground.
    loadOnGround(agent("Walker", -8, 0) + R"(, {"name": "Wall", "position": [0, 1.5, 0], "components": [
                   {"type": "NavigationObstacle", "fields": {"size": [2, 3, 24]}}]})");
    NavigationAgent& a = agentAt("/Walker");
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    // The straight line is 16 m, but the shortest way round a wall end is close to 30 m, so a path
    // that ignored the wall fails here before any step is taken.
    EXPECT_GT(a.remainingDistance(), 16 + 10);
    // The loop ends on arrival or after 1200 frames; the distance check after it tells the two
    // apart.
    for (int i = 0; i < 1200 && glm::distance(a.object().position(), glm::vec3(8, 0, 0)) > 0.1f; ++i) {
        frames(1);
        const glm::vec3 p = a.object().position();
        ASSERT_FALSE(std::abs(p.x) < 1 && std::abs(p.z) < 12) << "inside the wall at " << p.x << "," << p.z;
    }
    EXPECT_LT(glm::distance(a.object().position(), glm::vec3(8, 0, 0)), 0.1f);
}

TEST_F(NavigationAgentTest, AgentsKeepApartWhetherTheyCrossOrShareADestination) {
    struct Case {
        const char* name;
        glm::vec3 fromA, toA, fromB, toB;
    };
    const Case cases[] = {
        {"crossing", {-8, 0, 0}, {8, 0, 0}, {0, 0, -8}, {0, 0, 8}},
        {"head on", {-8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {-8, 0, 0}},
        {"same destination", {-8, 0, 1}, {8, 0, 0}, {-8, 0, -1}, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadOnGround(agent("A", c.fromA.x, c.fromA.z) + ", " + agent("B", c.fromB.x, c.fromB.z));
        NavigationAgent& a = agentAt("/A");
        NavigationAgent& b = agentAt("/B");
        a.setDestination(c.toA);
        b.setDestination(c.toB);
        float closest = 1e9f;
        // A fixed number of frames, because walk() watches one agent and both must have time to
        // settle.
        for (int i = 0; i < 900; ++i) {
            frames(1);
            closest = std::min(closest, glm::distance(a.object().position(), b.object().position()));
        }
        // Radii 0.5 each: touching at 1. The crowd lets them brush, never pass through each other.
        EXPECT_GT(closest, 0.7f);
        EXPECT_GT(glm::distance(a.object().position(), b.object().position()), 0.9f);
        // Two agents cannot stand on the same spot, so with a shared destination just the distance
        // between them is checked.
        if (c.toA != c.toB) {
            EXPECT_LT(glm::distance(a.object().position(), c.toA), 0.3f);
            EXPECT_LT(glm::distance(b.object().position(), c.toB), 0.3f);
        }
        engine_.reset();
    }
}

TEST_F(NavigationAgentTest, AHiddenOrDisabledAgentTakesNoPartAndRejoinsWhereItsObjectIs) {
    for (const bool hideObject : {true, false}) {
        SCOPED_TRACE(hideObject ? "hidden object" : "disabled agent");
        loadOnGround(agent("Walker", -10, 0) + ", " + agent("Other", 0, 0.3f));
        NavigationAgent& a = agentAt("/Walker");
        ASSERT_TRUE(a.setDestination({10, 0, 0}));
        // Lets the agent get under way, so it leaves the crowd in the middle of a walk and not at
        // its start.
        frames(30);
        if (hideObject)
            a.object().setActive(false);
        else
            a.setEnabled(false);
        const glm::vec3 left = a.object().position();
        EXPECT_FALSE(a.isOnNavMesh());

        // The other agent walks through where it stood: nothing there to avoid.
        NavigationAgent& other = agentAt("/Other");
        // The goal lies 3 m beyond the spot where the first agent stood, so the straight way there
        // leads over it.
        other.setDestination({left.x - 3, 0, left.z});
        walk(other);
        // Exact equality is meant: an agent outside the crowd must not be nudged at all.
        EXPECT_EQ(a.object().position(), left);
        EXPECT_LT(glm::distance(other.object().position(), glm::vec3(left.x - 3, 0, left.z)), 0.2f);

        // Put somewhere else meanwhile (off the ground a little), it rejoins there, on the mesh.
        a.object().setPosition({-5, 0.5f, 5});
        if (hideObject)
            a.object().setActive(true);
        else
            a.setEnabled(true);
        EXPECT_TRUE(a.isOnNavMesh());
        EXPECT_NEAR(a.object().position().y, 0, 0.2f);
        // The destination outlives the break. From (-5, 5) to (10, 0) is the root of 15 * 15 + 5 *
        // 5, about 15.8 m, and it is right at once, before a frame runs.
        EXPECT_NEAR(a.remainingDistance(), glm::distance(glm::vec3(-5, 0, 5), glm::vec3(10, 0, 0)), 0.3f);
        walk(a);
        EXPECT_LT(glm::distance(a.object().position(), glm::vec3(10, 0, 0)), 0.2f);
        engine_.reset();
    }
}

TEST_F(NavigationAgentTest, TimeScaleZeroFreezesAgents) {
    loadOnGround(agent("Walker", -10, 0));
    NavigationAgent& a = agentAt("/Walker");
    a.setDestination({10, 0, 0});
    frames(20);
    platform::Time::setScale(0);
    const glm::vec3 frozen = a.object().position();
    frames(60);
    EXPECT_EQ(a.object().position(), frozen);
    // The scale is static state and not part of the agent, so it has to be set back before the
    // walk can go on.
    platform::Time::setScale(1);
    frames(10);
    EXPECT_GT(a.object().position().x, frozen.x + 0.1f);
}

TEST_F(NavigationAgentTest, AStoppedAgentBrakesKeepsItsPathAndWalksOnWhenResumed) {
    loadOnGround(agent("Walker", -10, 0, R"({"acceleration": 20})"));
    NavigationAgent& a = agentAt("/Walker");
    a.setDestination({10, 0, 0});
    frames(60);
    a.setIsStopped(true);
    // Waits out the braking: being stopped takes the speed down over some frames, so the resting
    // place is read afterwards.
    walk(a);
    const glm::vec3 held = a.object().position();
    frames(30);
    EXPECT_EQ(a.object().position(), held);
    EXPECT_TRUE(a.hasPath());
    // The destination still moves the remaining distance while stopped.
    a.setDestination({10, 0, 10});
    EXPECT_NEAR(a.remainingDistance(), glm::distance(held, glm::vec3(10, 0, 10)), 0.1f);
    frames(30);
    EXPECT_EQ(a.object().position(), held);

    a.setIsStopped(false);
    walk(a);
    EXPECT_LT(glm::distance(a.object().position(), glm::vec3(10, 0, 10)), 0.2f);
    EXPECT_LT(a.remainingDistance(), 0.05f);
}

TEST_F(NavigationAgentTest, DestinationAndSpeedFromContentAndTheDeclaredFields) {
    // The destination comes from the content alone; no call to setDestination() is needed for the
    // agent to set off.
    loadOnGround(agent("Walker", -10, 0, R"({"destination": [0, 0, 0], "speed": 2})"));
    NavigationAgent& a = agentAt("/Walker");
    frames(60);
    EXPECT_TRUE(a.hasPath());
    // Two metres a second at most, after a short speed-up.
    EXPECT_GT(a.object().position().x, -10 + 1.2f);
    EXPECT_LT(a.object().position().x, -10 + 2.05f);

    const platform::TypeInfo& type = a.type();
    // A field may be declared by a base type, so get and set need a pointer to the part of the
    // object that belongs to the field's owner.
    void* self = platform::TypeInfo::instance(a, type.findField("destination")->owner);
    ASSERT_TRUE(type.findField("destination")->set(self, glm::vec3(-10, 0, 5)));
    // The agent is near (-8, 0) by now and the new goal is (-10, 5), so a little over 5 m remain.
    // The old goal was 8 m away.
    EXPECT_GT(type.findField("remainingDistance")->get(self).asFloat(), 4);
    EXPECT_TRUE(type.findField("remainingDistance")->readOnly());
    a.callOperation("resetPath");
    EXPECT_FALSE(type.findField("hasPath")->get(self).asBool());
    EXPECT_EQ(type.findField("remainingDistance")->get(self).asFloat(), 0);
}

TEST_F(NavigationAgentTest, OffTheMeshAnAgentWaitsUntilWarpedOntoIt) {
    // x = 60 is 40 m past the edge of the ground, too far for the agent to be put on the mesh.
    loadOnGround(agent("Lost", 60, 0, R"({"destination": [0, 0, 0]})"));
    NavigationAgent& a = agentAt("/Lost");
    frames(10);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.object().position(), glm::vec3(60, 0, 0));
    EXPECT_FALSE(a.setDestination({0, 0, 0}));
    // A warp to another place off the mesh is refused and leaves the object where it was.
    EXPECT_FALSE(a.warp({60, 0, 5}));
    EXPECT_EQ(a.object().position(), glm::vec3(60, 0, 0));

    ASSERT_TRUE(a.warp({5, 1, 0}));
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.object().position().y, 0, 0.2f);
    // No destination is given after the warp: the agent sets off for the one it was given while
    // off the mesh.
    walk(a);
    EXPECT_LT(glm::distance(a.object().position(), glm::vec3(0, 0, 0)), 0.2f);

    // A destination far from any ground plans nothing: the agent brakes where it is.
    EXPECT_FALSE(a.setDestination({0, 0, 60}));
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0);
}

TEST_F(NavigationAgentTest, AChaserToldItsTargetsPlaceEveryFrameFollowsAndHoldsAtItsStoppingDistance) {
    loadOnGround(agent("Chaser", -15, 0, R"({"stoppingDistance": 3})") +
                 R"(, {"name": "Wall", "position": [0, 1.5, 4],
                   "components": [{"type": "NavigationObstacle", "fields": {"size": [2, 3, 8]}}]})");
    NavigationAgent& a = agentAt("/Chaser");
    // The target strolls past the far side of a wall, then waits.
    glm::vec3 target{-5, 0, 8};
    for (int i = 0; i < 600; ++i) {
        // 10 m at 1.5 m a second takes about 6.7 seconds, or 400 frames at 60 a second. The other
        // 200 frames let the chaser catch up and settle.
        if (target.x < 5) target.x += 1.5f / 60; // there by frame 400
        a.setDestination(target);
        frames(1);
    }
    EXPECT_NEAR(a.remainingDistance(), 3, 0.1f);
    const glm::vec3 held = a.object().position();
    for (int i = 0; i < 120; ++i) {
        // The same destination is given again each frame on purpose: it must not set a standing
        // agent moving.
        a.setDestination(target);
        frames(1);
    }
    EXPECT_LT(glm::distance(a.object().position(), held), 0.05f) << "it should stand, not stop and start";
    EXPECT_TRUE(a.hasPath());
}

TEST_F(NavigationAgentTest, ACrowdOfManyAgentsAllJoinAndWalk) {
    std::string agents;
    // Rows of 15 with 2.4 m between agents: x runs from -18 to 15.6 and z from -18 to 3.6, all on
    // the ground and too far apart to touch.
    for (int i = 0; i < 150; ++i)
        agents +=
            (i ? ", " : "") + agent("A" + std::to_string(i), -18 + (i % 15) * 2.4f, -18 + (i / 15) * 2.4f);
    loadOnGround(agents);
    for (int i = 0; i < 150; ++i) {
        NavigationAgent& a = agentAt("/A" + std::to_string(i));
        ASSERT_TRUE(a.isOnNavMesh()) << i;
        // They all walk 1 m the same way, so the spacing holds and nobody blocks a neighbour.
        a.setDestination(a.object().position() + glm::vec3(0, 0, 1));
    }
    frames(60);
    for (int i = 0; i < 150; i += 37)
        EXPECT_TRUE(agentAt("/A" + std::to_string(i)).hasPath()) << i;
    // The last agent is in row 149 / 15 = 9, so it starts at z = 3.6 and must have passed 4.1.
    EXPECT_GT(agentAt("/A149").object().position().z, -18 + 9 * 2.4f + 0.5f);
}

TEST_F(NavigationAgentTest, AnObjectMovedByTheGameWalksOnFromThere) {
    loadOnGround(agent("Walker", -10, 0));
    NavigationAgent& a = agentAt("/Walker");
    a.setDestination({10, 0, 0});
    frames(20);
    a.object().setPosition({5, 0, -5});
    frames(1);
    // The new place must win over the one the agent had in the crowd; the 0.2 m leaves room for
    // one frame's step.
    EXPECT_LT(glm::distance(a.object().position(), glm::vec3(5, 0, -5)), 0.2f);
    // The path is planned again from the new place, with the destination kept from before the
    // move.
    walk(a);
    EXPECT_LT(glm::distance(a.object().position(), glm::vec3(10, 0, 0)), 0.2f);
}

} // namespace
