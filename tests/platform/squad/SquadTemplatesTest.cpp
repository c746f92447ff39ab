// The game's squad templates as a level places them: a patrol of a captain and three members on a real
// navigation mesh, looking like soldiers, walking and aiming through their animation, shooting the
// avatar with the squad's bullets, and dying through their health without a fault in the squad.
#include "SquadFixture.h"

#include "opponents/DamageManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <set>

namespace {

using namespace squad_testing;
namespace fs = std::filesystem;

class SquadTemplatesTest : public SquadTest {
  protected:
    void SetUp() override {
        SquadTest::SetUp();
        const fs::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        for (const char* folder : {"templates", "models", "animations", "audio"})
            fs::copy(source / folder, content_.path() / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::string state(const std::string& path) {
        return component<platform::AnimationController>(path).state();
    }
    void kill(const std::string& path) {
        object(path).sendMessage("ApplyDamage", platform::FieldTraits<platform::DamagePack>::get({500, {}}));
    }
};

TEST_F(SquadTemplatesTest, APatrolLooksWalksAimsShootsAndDiesAsASquad) {
    loadField(avatar(0, 38));
    frames(1);
    ASSERT_TRUE(engine().instantiate({"SquadPatrol"}, {0, 0, -30}, glm::quat(1, 0, 0, 0)));
    frames(2);
    platform::SquadCaptain& lead = captainAt("/SquadPatrol");
    const char* members[] = {"/Member1", "/Member2", "/Member3"};
    ASSERT_EQ(lead.squad.size(), 3u);
    for (const std::string path : {"/SquadPatrol", "/Member1", "/Member2", "/Member3"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(object(path).tag(), "Enemy");
        const DamageManager& health = component<DamageManager>(path);
        EXPECT_EQ(health.HP, 101);
        EXPECT_TRUE(health.is_Robot);
        EXPECT_EQ(health.destroyObj.get(), object(path).findChild("Model"));
        // Torso, two arms, two legs and the rifle show.
        int shown = 0;
        for (const char* part : {"Model/Torso", "Model/ArmLeft", "Model/ArmRight", "Model/LegLeft",
                                 "Model/LegRight", "Gun/Rifle"})
            shown += object(path).findChild(part)->getComponent<platform::MeshRenderer>() != nullptr;
        EXPECT_EQ(shown, 6);
        EXPECT_EQ(state(path), "Idle");
    }
    EXPECT_EQ(object("/SquadPatrol/Model/Torso").getComponent<platform::MeshRenderer>()->mesh,
              "SquadCaptainTorso");
    EXPECT_EQ(object("/Member1/Model/Torso").getComponent<platform::MeshRenderer>()->mesh, "SquadTorso");

    // The avatar comes within sight: they walk towards it, then stand and aim and shoot.
    object("/Avatar").setPosition({0, 0, 0});
    seconds(0.5);
    EXPECT_EQ(state("/SquadPatrol"), "Walk");
    EXPECT_TRUE(component<platform::AnimationController>("/Member2").getBool("walking"));
    seconds(8);
    for (const char* m : members) {
        EXPECT_TRUE(memberAt(m).engaging()) << m;
        EXPECT_EQ(state(m), "Aim") << m;
        EXPECT_GT(component<platform::WeaponLauncher>(std::string(m) + "/Gun").shots(), 0) << m;
    }
    std::set<platform::SceneObject*> shooters;
    for (const Hit& h : hitsOfAvatar().hits) {
        EXPECT_EQ(h.message, "ApplyDamagePlayer");
        EXPECT_EQ(h.damage, 5);
        shooters.insert(h.owner);
    }
    EXPECT_GE(shooters.size(), 3u) << "most of the squad should land hits";

    // A member killed stops firing at once and leaves the squad; its body goes soon after.
    const int shots = component<platform::WeaponLauncher>("/Member1/Gun").shots();
    kill("/Member1");
    frames(1);
    EXPECT_TRUE(memberAt("/Member1").down());
    EXPECT_EQ(lead.squad.size(), 2u);
    seconds(0.4);
    EXPECT_FALSE(memberAt("/Member1").engaging());
    EXPECT_EQ(component<platform::WeaponLauncher>("/Member1/Gun").shots(), shots);
    seconds(0.5);
    EXPECT_EQ(engine().findPath("/Member1"), nullptr);

    // The captain killed: the rest fight on, on their own.
    kill("/SquadPatrol");
    seconds(1);
    EXPECT_EQ(engine().findPath("/SquadPatrol"), nullptr);
    const std::size_t before = hitsOfAvatar().hits.size();
    seconds(3);
    EXPECT_EQ(memberAt("/Member2").leader(), nullptr);
    EXPECT_TRUE(memberAt("/Member2").engaging());
    EXPECT_GT(hitsOfAvatar().hits.size(), before);
}

TEST_F(SquadTemplatesTest, TheCaptainAndTheMemberStandAloneAndTakeASquadByHand) {
    loadField(avatar(0, 38));
    frames(1);
    platform::SceneObject* captain = engine().instantiate({"SquadCaptain"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    platform::SceneObject* member = engine().instantiate({"SquadMember"}, {4, 0, 4}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(captain && member);
    frames(1);
    auto* lead = captain->getComponent<platform::SquadCaptain>();
    auto* follower = member->getComponent<platform::FormationFollower>();
    ASSERT_TRUE(lead && follower);
    EXPECT_TRUE(lead->squad.empty());
    lead->setSquad({follower});
    seconds(5);
    EXPECT_LT(glm::distance(member->position(), lead->slotAt(0, captain->position(), captain->forward())),
              0.6f);
}

} // namespace
