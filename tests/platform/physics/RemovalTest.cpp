/*
 * Checks what both sides of a trigger contact hear when one of them leaves the world. The fixture
 * loads a trigger zone and a kinematic ball at the same spot and steps until both have logged an
 * entry. The test then takes the ball out in the way its parameter says, steps again and reads the
 * two contact logs. A ball that was hidden or switched off is put back at the end, and both logs
 * must then show a second entry.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

using testing_support::PhysicsTest;

namespace {

// A ball held still (kinematic) inside a trigger zone, then taken out of the world one way or another.
enum class Removal { Hide, DisableCollider, Destroy };

struct RemovalCase {
    const char* name;
    Removal removal;
    bool ballHearsExit; // the removed side's own components
    bool colliderKnown; // whether the zone's exit still names the ball's collider
};
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class ColliderRemoval : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        load(R"({"name": "Zone", "components": [
            {"type": "BoxCollider", "fields": {"size": [4, 4, 4], "isTrigger": true}}, {"type": "ContactLog"}]},
          {"name": "Ball", "tag": "Player", "layer": 8, "components": [
            {"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"isKinematic": true}},
            {"type": "ContactLog"}]})");
        // Leaves one entry and two stays in the zone's log, the base that the later counts start
        // from.
        steps(2);
    }
    bool ballInQueries() {
        // The match is by address, so another collider at the same point cannot pass for the
        // ball's.
        const auto found = platform::Physics::overlapSphere({0, 0, 0}, 0.1f);
        return std::find(found.begin(), found.end(), &component<platform::Collider>("/Ball")) != found.end();
    }
};

TEST_P(ColliderRemoval, TellsThePartnerAtTheNextStepAndPuttingItBackEntersAgain) {
    const RemovalCase& c = GetParam();
    ASSERT_EQ(log("/Zone").count("triggerEntry"), 1);
    ASSERT_EQ(log("/Ball").count("triggerEntry"), 1);
    ASSERT_TRUE(ballInQueries());

    platform::SceneObject& ball = object("/Ball");
    switch (c.removal) {
    case Removal::Hide:
        ball.setActive(false);
        break;
    case Removal::DisableCollider:
        component<platform::Collider>("/Ball").setEnabled(false);
        break;
    case Removal::Destroy:
        engine().destroy(ball);
        break;
    }
    if (c.removal != Removal::Destroy) {
        EXPECT_FALSE(ballInQueries()); // out of the world at once
    }
    // Read after the removal but before the steps, so the difference taken below holds just the
    // exits heard while stepping. A destroyed ball takes its log with it, so 0 fills in and goes
    // unused.
    const int ballExitsBefore = c.removal == Removal::Destroy ? 0 : log("/Ball").count("triggerExit");
    steps(3);

    const auto& zone = log("/Zone");
    // Three steps have run, yet the exit is told once and not repeated at each step.
    ASSERT_EQ(zone.count("triggerExit"), 1);
    const auto& exit = *zone.first("triggerExit");
    // Named even once destroyed.
    EXPECT_EQ(exit.other, "Ball");
    EXPECT_EQ(exit.tag, "Player");
    EXPECT_EQ(exit.layer, 8);
    EXPECT_EQ(exit.otherColliderKnown, c.colliderKnown);
    // The two steps before, and none after; a destroyed object lasts until the end of its frame.
    EXPECT_EQ(zone.count("triggerStay"), c.removal == Removal::Destroy ? 3 : 2);
    // Must return here, because the lines below use the ball, which is gone by now.
    if (c.removal == Removal::Destroy) {
        EXPECT_EQ(engine().findPath("/Ball"), nullptr);
        return;
    }
    EXPECT_EQ(log("/Ball").count("triggerExit") - ballExitsBefore, c.ballHearsExit ? 1 : 0);

    if (c.removal == Removal::Hide)
        ball.setActive(true);
    else
        component<platform::Collider>("/Ball").setEnabled(true);
    // Queries see the ball again without a step, while the entry needs the step that follows.
    EXPECT_TRUE(ballInQueries());
    steps(1);
    EXPECT_EQ(zone.count("triggerEntry"), 2);
    EXPECT_EQ(log("/Ball").count("triggerEntry"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ColliderRemoval,
                         ::testing::Values(RemovalCase{"Hide", Removal::Hide, false, true},
                                           RemovalCase{"DisableCollider", Removal::DisableCollider, true,
                                                       true},
                                           RemovalCase{"Destroy", Removal::Destroy, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
