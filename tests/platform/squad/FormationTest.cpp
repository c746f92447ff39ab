// Squads on the move over a real navigation mesh: followers converge on their slots behind a walking
// captain in each formation, close in on a target in sight and shoot it, fall back into formation when it
// is lost, and fight on their own once their captain is gone.
#include "SquadFixture.h"

#include "platform/core/Engine.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

namespace {

using namespace squad_testing;
using platform::FormationFollower;
using platform::SquadCaptain;

class FormationTest : public SquadTest {
  protected:
    // A captain at (-25, 0) walking east to (25, 0) with four followers scattered about.
    void loadMarch(const std::string& formation, const std::string& extra = "") {
        loadField(
            captain("Captain", -25, 0,
                    R"({"formation": ")" + formation + R"(", "spacing": 3, "patrolPoints": ["/East"]})") +
            "," + member("M1", -30, 12) + "," + member("M2", -15, -10) + "," + member("M3", -35, -8) + "," +
            member("M4", -20, 15) + "," + point("East", 25, 0) + extra);
        frames(1);
        captainAt("/Captain")
            .setSquad({&memberAt("/M1"), &memberAt("/M2"), &memberAt("/M3"), &memberAt("/M4")});
    }
    static constexpr const char* members[4] = {"/M1", "/M2", "/M3", "/M4"};
};

TEST_F(FormationTest, FollowersConvergeOnTheirSlotsBehindAWalkingCaptain) {
    // Where each place stands from a captain facing +X (+Z forward turned to +X: right is -Z), spacing 3.
    struct Case {
        const char* formation;
        glm::vec2 offsets[4]; // (back, right) in metres
    };
    const Case cases[] = {
        {"wedge", {{3, -3}, {3, 3}, {6, -6}, {6, 6}}},
        {"line", {{3, -1.5f}, {3, 1.5f}, {3, -4.5f}, {3, 4.5f}}},
        {"column", {{3, 0}, {6, 0}, {9, 0}, {12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        loadMarch(c.formation);
        SquadCaptain& lead = captainAt("/Captain");
        // Halfway, everyone is behind the captain and keeping up.
        seconds(8);
        const glm::vec3 mid = lead.object().position();
        ASSERT_GT(mid.x, -5) << "the captain should be walking east";
        for (const char* m : members) {
            const glm::vec3 p = object(m).position();
            EXPECT_LT(p.x, mid.x) << m << " should walk behind the captain";
            EXPECT_LT(glm::distance(p, mid), 16) << m << " should keep up";
        }
        // Once the captain stands at the end, each follower stands on its own slot.
        seconds(14);
        const glm::vec3 end = lead.object().position();
        ASSERT_LT(glm::distance(end, glm::vec3(25, 0, 0)), 1.2f);
        const glm::vec3 forward = lead.object().forward();
        ASSERT_GT(forward.x, 0.9f) << "it should face the way it walked";
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 wanted = end - forward * c.offsets[i].x + right * c.offsets[i].y;
            EXPECT_LT(glm::distance(object(members[i]).position(), wanted), 0.6f)
                << members[i] << " at " << object(members[i]).position().x << ","
                << object(members[i]).position().z << " wanted " << wanted.x << "," << wanted.z;
            EXPECT_LT(glm::distance(memberAt(members[i]).slot(), wanted), 0.05f);
        }
        engine_.reset();
    }
}

TEST_F(FormationTest, TheSquadEngagesATargetInSightAndShootsIt) {
    loadField(captain("Captain", 0, -10, R"({"sightRange": 30, "engageRange": 12, "fireInterval": 0.5})") +
              "," + member("M1", -3, -13, R"({"engageRange": 10, "fireInterval": 0.5})") + "," +
              member("M2", 3, -13, R"({"engageRange": 10, "fireInterval": 0.5})") + "," + avatar(0, 35));
    frames(1);
    SquadCaptain& lead = captainAt("/Captain");
    lead.setSquad({&memberAt("/M1"), &memberAt("/M2")});
    seconds(2);
    // 45 m away: out of sight, nobody moves or shoots.
    EXPECT_FALSE(lead.engaging());
    EXPECT_EQ(hitsOfAvatar().hits.size(), 0u);
    object("/Avatar").setPosition({0, 0, 15});
    seconds(8);
    EXPECT_EQ(lead.target().get(), &object("/Avatar"));
    std::set<platform::SceneObject*> owners;
    for (const char* m : {"/M1", "/M2"}) {
        const FormationFollower& f = memberAt(m);
        EXPECT_TRUE(f.engaging()) << m;
        EXPECT_LE(glm::distance(object(m).position(), glm::vec3(0, 0, 15)), 10.5f) << m;
        EXPECT_GE(f.shotsFired(), 3) << m;
        EXPECT_EQ(component<platform::WeaponLauncher>(std::string(m) + "/Gun").shots(), f.shotsFired()) << m;
    }
    const std::vector<Hit>& hits = hitsOfAvatar().hits;
    ASSERT_GE(hits.size(), 6u);
    for (const Hit& h : hits) {
        EXPECT_EQ(h.message, "ApplyDamagePlayer");
        EXPECT_EQ(h.damage, 5);
        owners.insert(h.owner);
    }
    EXPECT_EQ(owners,
              (std::set<platform::SceneObject*>{&object("/Captain"), &object("/M1"), &object("/M2")}));

    // Hidden, the target is lost: the squad falls back into formation behind its captain and stops firing.
    object("/Avatar").setActive(false);
    seconds(6);
    EXPECT_FALSE(lead.engaging());
    const int shots = memberAt("/M1").shotsFired();
    for (const char* m : {"/M1", "/M2"}) {
        EXPECT_FALSE(memberAt(m).engaging()) << m;
        EXPECT_LT(glm::distance(object(m).position(), *lead.slotFor(memberAt(m))), 0.6f) << m;
    }
    seconds(2);
    EXPECT_EQ(memberAt("/M1").shotsFired(), shots);
}

TEST_F(FormationTest, ATargetFarOffIsLostAndAFollowerWithoutCaptainFightsOnItsOwn) {
    loadField(captain("Captain", 0, 0, R"({"sightRange": 20, "loseRange": 25, "engageRange": 8})") + "," +
              member("M1", -3, -3, R"({"engageRange": 8, "sightRange": 20, "loseRange": 25})") + "," +
              avatar(0, 15));
    frames(1);
    SquadCaptain& lead = captainAt("/Captain");
    lead.setSquad({&memberAt("/M1")});
    seconds(4);
    ASSERT_TRUE(lead.engaging());
    // Beyond the lose range: lost, though it is still shown.
    object("/Avatar").setPosition({0, 0, 38});
    seconds(1);
    EXPECT_FALSE(lead.engaging());
    EXPECT_FALSE(memberAt("/M1").engaging());

    // The captain destroyed in the middle of a fight: the follower keeps on, on its own.
    object("/Avatar").setPosition({0, 0, 18});
    seconds(2);
    ASSERT_TRUE(memberAt("/M1").engaging());
    platform::Engine::current().destroy(object("/Captain"));
    const std::size_t before = hitsOfAvatar().hits.size();
    seconds(4);
    EXPECT_EQ(memberAt("/M1").leader(), nullptr);
    EXPECT_TRUE(memberAt("/M1").engaging());
    EXPECT_LE(glm::distance(object("/M1").position(), glm::vec3(0, 0, 18)), 8.5f);
    EXPECT_GT(hitsOfAvatar().hits.size(), before);
    // And the target destroyed under its aim: no fault, it holds.
    platform::Engine::current().destroy(object("/Avatar"));
    seconds(1);
    EXPECT_FALSE(memberAt("/M1").engaging());
}

TEST_F(FormationTest, ACaptainPatrolsItsPointsInTurnOrHoldsHomeAndGoesBackThere) {
    // Two points and an empty one (its object destroyed): it walks between the two, skipping the gap.
    loadField(
        captain("Walker", -10, 20, R"({"patrolPoints": ["/West", "/Gone", "/East"], "sightRange": 5})") +
        "," + point("West", -10, 20) + "," + point("Gone", 0, 0) + "," + point("East", 10, 20) + "," +
        captain("Keeper", 0, -20, R"({"sightRange": 15, "loseRange": 20, "engageRange": 6})") + "," +
        avatar(0, 5));
    platform::Engine::current().destroy(object("/Gone"));
    frames(1);
    SquadCaptain& walker = captainAt("/Walker");
    SquadCaptain& keeper = captainAt("/Keeper");
    float farthestEast = -100, westAfterEast = 100;
    for (int i = 0; i < 60 * 18; ++i) {
        frames(1);
        const float x = walker.object().position().x;
        farthestEast = std::max(farthestEast, x);
        if (farthestEast > 9) westAfterEast = std::min(westAfterEast, x);
    }
    EXPECT_GT(farthestEast, 9);
    EXPECT_LT(westAfterEast, -9) << "it should turn back west once east";
    EXPECT_FALSE(keeper.engaging()) << "25 m off, beyond its sight";

    // Without patrol points it goes for a target in sight, and once that is lost, back home.
    object("/Avatar").setPosition({0, 0, -8});
    seconds(4);
    EXPECT_TRUE(keeper.engaging());
    EXPECT_LE(glm::distance(keeper.object().position(), glm::vec3(0, 0, -8)), 6.5f);
    object("/Avatar").setPosition({30, 0, 30});
    seconds(6);
    EXPECT_FALSE(keeper.engaging());
    EXPECT_LT(glm::distance(keeper.object().position(), glm::vec3(0, 0, -20)), 1.1f);
}

} // namespace
