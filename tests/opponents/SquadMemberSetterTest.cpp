// The level designer's list of a squad reaches its captain when the squad is created; without a captain
// the list is dropped with a warning.
#include "../platform/squad/SquadFixture.h"

#include "opponents/SquadMemberSetter.h"

namespace {

using namespace squad_testing;

class SquadMemberSetterTest : public SquadTest {};

TEST_F(SquadMemberSetterTest, GivesTheCaptainItsListedMembersWhenCreated) {
    const std::string setter =
        R"({"type": "SquadMemberSetter", "fields": {"captain": "/Captain:SquadCaptain", "squadMembers":
           ["/M1:FormationFollower", "/M2:FormationFollower"]}})";
    loadField(captain("Captain", 0, 0) + "," + member("M1", -5, 0) + "," + member("M2", 5, 0) + "," +
              member("Loose", 0, -8) + R"(, {"name": "Setter", "components": [)" + setter +
              R"(]}, {"name": "Orphan", "components": [{"type": "SquadMemberSetter"}]})");
    frames(1);
    const platform::SquadCaptain& c = captainAt("/Captain");
    ASSERT_EQ(c.squad.size(), 2u);
    EXPECT_EQ(c.squad[0].get(), &memberAt("/M1"));
    EXPECT_EQ(c.squad[1].get(), &memberAt("/M2"));
    EXPECT_EQ(memberAt("/M1").captain.get(), &c);
    EXPECT_EQ(memberAt("/Loose").captain.get(), nullptr) << "not on the list";
}

} // namespace
