// The captain's squad list: what setSquad takes, what the console reads back, followers listed in content
// or riding as its children, and members that leave, die or lose their captain, with no fault.
#include "SquadFixture.h"

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

#include <glm/geometric.hpp>

namespace squad_testing {
// Registers the hit log under the two message names that bullets may send it, then tests how a
// captain and its followers stay linked. The link has two sides, the captain's squad list and each
// follower's captain handle, and the tests compare them directly and through console paths. Scenes
// are built from content strings, and a frame runs before the components are used. Lists change
// through setSquad, through content, or when a member or captain is destroyed or hidden, and the
// order of the list decides who takes which slot.
DECLARE_COMPONENT(HitLog, platform::Component) {
    type.op("ApplyDamagePlayer", &HitLog::ApplyDamagePlayer).op("Ouch", &HitLog::Ouch);
}
} // namespace squad_testing

namespace {

using namespace squad_testing;
using platform::FormationFollower;
using platform::Ref;
using platform::SquadCaptain;

class SquadCaptainTest : public SquadTest {
  protected:
    // Builds a new console for each query. A failed command is recorded with its reply, but the
    // text is still returned: a fatal ASSERT cannot be used in a function that returns a value.
    std::string get(const std::string& expression) {
        app::Console console(engine(), 1.0 / 60.0);
        const app::Reply reply = console.execute("get " + expression);
        EXPECT_TRUE(reply.ok) << reply.text;
        return reply.text;
    }
};

TEST_F(SquadCaptainTest, TakesAMemberListThatTheConsoleReadsBack) {
    loadField(captain("Captain", 0, 0) + "," + captain("Other", 10, 10) + "," + member("M1", -5, 0) + "," +
              member("M2", 5, 0) + "," + member("M3", 0, -5));
    frames(1);
    SquadCaptain& c = captainAt("/Captain");
    FormationFollower& m1 = memberAt("/M1");
    FormationFollower& m2 = memberAt("/M2");
    FormationFollower& m3 = memberAt("/M3");

    // Empty handles and a second mention are left out; the order given is the slot order.
    c.setSquad({&m2, Ref<FormationFollower>(), &m1, &m2});
    // Four entries shrink to two. The check is fatal because the next lines index the list.
    ASSERT_EQ(c.squad.size(), 2u);
    EXPECT_EQ(c.squad[0].get(), &m2);
    EXPECT_EQ(c.squad[1].get(), &m1);
    EXPECT_EQ(m1.captain.get(), &c);
    EXPECT_EQ(m3.captain.get(), nullptr);
    EXPECT_EQ(get("/Captain:SquadCaptain.squad.length"), "2");
    // The console writes a component handle as object path, colon, type, and an empty handle as
    // null.
    EXPECT_EQ(get("/Captain:SquadCaptain.squad[0]"), "/M2:FormationFollower");
    EXPECT_EQ(get("/M1:FormationFollower.captain"), "/Captain:SquadCaptain");
    EXPECT_EQ(get("/M3:FormationFollower.captain"), "null");
    // Goes from the captain to its first member and back again, so both sides of the link must
    // agree.
    EXPECT_EQ(get("/Captain:SquadCaptain.squad[0].captain"), "/Captain:SquadCaptain");

    // A new list lets go of those it leaves out.
    c.setSquad({&m3, &m1});
    // Dropping out of the list clears the follower's own handle at once, with no frame in between.
    EXPECT_EQ(m2.captain.get(), nullptr);
    EXPECT_EQ(m3.captain.get(), &c);
    EXPECT_EQ(get("/Captain:SquadCaptain.squad[0]"), "/M3:FormationFollower");

    // A member taken by another captain leaves the first one's squad.
    captainAt("/Other").setSquad({&m1});
    EXPECT_EQ(m1.captain.get(), &captainAt("/Other"));
    ASSERT_EQ(c.squad.size(), 1u);
    EXPECT_EQ(c.squad[0].get(), &m3);
    // The move is already complete before these frames; running them checks that the regular
    // updates do not bring M1 back to its first captain.
    frames(2);
    EXPECT_EQ(get("/Captain:SquadCaptain.squad.length"), "1");
    EXPECT_EQ(get("/Other:SquadCaptain.squad.length"), "1");
}

TEST_F(SquadCaptainTest, FollowersListedInContentOrRidingAsChildrenJoinTheSquad) {
    // M1 stands apart and joins because the squad field names it; Rider is not listed and joins
    // because it is a child of the captain.
    loadField(captain("Captain", 0, 0, R"({"squad": ["/M1:FormationFollower"]})",
                      R"({"name": "Rider", "position": [2, 0, -3], "components": [
                           {"type": "NavigationAgent"}, {"type": "FormationFollower"}]})") +
              "," + member("M1", -5, 0));
    frames(1);
    SquadCaptain& c = captainAt("/Captain");
    // The rider walks on its own now: a root of the scene, where it stood.
    platform::SceneObject* rider = engine().findPath("/Rider");
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->parent(), nullptr);
    EXPECT_LT(glm::distance(rider->position(), glm::vec3(2, 0, -3)), 0.3f);
    ASSERT_EQ(c.squad.size(), 2u);
    // Followers named in content take the first places and children come after them.
    EXPECT_EQ(c.squad[0].get(), &memberAt("/M1"));
    EXPECT_EQ(c.squad[1].get(), rider->getComponent<FormationFollower>());
    EXPECT_EQ(get("/Rider:FormationFollower.captain"), "/Captain:SquadCaptain");
    EXPECT_EQ(get("/M1:FormationFollower.captain"), "/Captain:SquadCaptain");
}

TEST_F(SquadCaptainTest, AMemberThatDiesOrLeavesIsDroppedAndTheSlotsCloseUp) {
    loadField(captain("Captain", 0, 0) + "," + member("M1", -3, -3) + "," + member("M2", 3, -3) + "," +
              member("M3", -6, -6) + "," + member("M4", 6, -6));
    frames(1);
    SquadCaptain& c = captainAt("/Captain");
    c.setSquad({&memberAt("/M1"), &memberAt("/M2"), &memberAt("/M3"), &memberAt("/M4")});
    seconds(1);
    // Follows the optional without a check, so it may only be used on current members; the hidden
    // M2 is tested with has_value instead.
    const auto slotOf = [&](const char* path) { return *c.slotFor(memberAt(path)); };
    // Taken once and used again after the losses, which works because this captain has no patrol
    // points or target and so stays put.
    const glm::vec3 here = c.object().position(), facing = c.object().forward();
    // Places count from 0, so the third member stands in place 2.
    EXPECT_LT(glm::distance(slotOf("/M3"), c.slotAt(2, here, facing)), 0.05f);

    // M1 destroyed, M2 hidden: both leave the list; M3 and M4 move up to the first two places.
    platform::Engine::current().destroy(object("/M1"));
    object("/M2").setActive(false);
    frames(2);
    ASSERT_EQ(c.squad.size(), 2u);
    EXPECT_EQ(get("/Captain:SquadCaptain.squad[0]"), "/M3:FormationFollower");
    EXPECT_EQ(memberAt("/M2").captain.get(), nullptr);
    // M3 goes from place 2 to 0 and M4 from 3 to 1: the survivors keep their order while the gaps
    // close.
    EXPECT_LT(glm::distance(slotOf("/M3"), c.slotAt(0, here, facing)), 0.05f);
    EXPECT_LT(glm::distance(slotOf("/M4"), c.slotAt(1, here, facing)), 0.05f);
    // Shown again, it is no member until given back.
    object("/M2").setActive(true);
    frames(2);
    EXPECT_EQ(c.squad.size(), 2u);
    // Being shown again does not restore membership, so the captain has no slot to give.
    EXPECT_FALSE(c.slotFor(memberAt("/M2")).has_value());
}

TEST_F(SquadCaptainTest, ADestroyedCaptainLeavesItsFollowersHoldingWithoutFault) {
    loadField(captain("Captain", 0, 10, R"({"patrolPoints": ["/East"]})") + "," + member("M1", -3, 7) + "," +
              member("M2", 3, 7) + "," + point("East", 30, 10));
    frames(1);
    captainAt("/Captain").setSquad({&memberAt("/M1"), &memberAt("/M2")});
    seconds(2);
    // The followers must be moving first, or finding them at rest later would prove nothing.
    EXPECT_GT(glm::length(object("/M1").getComponent<platform::NavigationAgent>()->velocity()), 0.5f)
        << "they should be walking after their captain";

    platform::Engine::current().destroy(object("/Captain"));
    frames(1);
    EXPECT_EQ(get("/M1:FormationFollower.captain"), "null");
    EXPECT_EQ(memberAt("/M1").leader(), nullptr);
    // Leaves time to come to a halt before the resting place is recorded.
    seconds(3);
    // They hold where they stopped.
    const glm::vec3 stoppedAt = object("/M1").position();
    seconds(2);
    EXPECT_LT(glm::distance(object("/M1").position(), stoppedAt), 0.05f);
    // Without a captain, a follower's slot is the place where it stands.
    EXPECT_LT(glm::distance(memberAt("/M1").slot(), stoppedAt), 0.05f);
    // Destroying them afterwards is as quiet.
    platform::Engine::current().destroy(object("/M2"));
    seconds(1);
    EXPECT_EQ(engine().findPath("/M2"), nullptr);
}

TEST_F(SquadCaptainTest, MistakenSquadFieldsStopTheLoadNamingTheField) {
    struct Case {
        std::string object;
        const char* message;
    };
    // Each object has one bad value. In the third, 20 is a valid distance by itself but lies below
    // the sight range of 30, so the fault is in the pair.
    const Case cases[] = {
        {captain("C", 0, 0, R"({"formation": "circle"})"), "SquadCaptain.formation: must be \"wedge\""},
        {captain("C", 0, 0, R"({"spacing": 0})"), "SquadCaptain.spacing: must be above 0"},
        {captain("C", 0, 0, R"({"sightRange": 30, "loseRange": 20})"), "SquadCaptain.loseRange"},
        {member("M", 0, 0, R"({"engageRange": 0})"), "FormationFollower.engageRange: must be above 0"},
        {member("M", 0, 0, R"({"fireInterval": -1})"), "FormationFollower.fireInterval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            loadField(c.object);
            // Records the failure and goes on, where FAIL would leave the test and skip the
            // remaining cases.
            ADD_FAILURE() << "the load should be refused";
        } catch (const std::exception& e) {
            // The error has to name the scene file as well as the field, so that a mistake in
            // content can be found.
            EXPECT_THAT(e.what(), testing::HasSubstr("Field.json"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
        // Drops the engine left by the refused load, so the next case does not start from its
        // remains.
        engine_.reset();
    }
}

} // namespace
