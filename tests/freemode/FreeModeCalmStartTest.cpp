// Free mode's calm start, from every start point the city has: standing still there, no sniper post can
// reach the avatar, nobody shoots at it and no spawner sends anyone for its first 20 s, and the gangs,
// who set out once the calm is over, are still far off a minute in. A mission accepted inside the calm
// brings its opponents at once.
#include "../level/GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "avatar/FormHealth.h"
#include "freemode/FreeModeCalm.h"
#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "opponents/SniperAim.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace free_mode_calm_start_test {
namespace {

using platform::SceneObject;

// How far beyond its own range a sniper post stays from every start point.
constexpr float sniperMargin = 15.0f;

// Every component T on `o` and below it.
template <class T> void collect(const SceneObject& o, std::vector<T*>& out) {
    for (T* c : o.getComponents<T>())
        out.push_back(c);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collect(*o.child(i), out);
}

class FreeModeCalmStartTest : public GameplayTest {
  protected:
    // Free mode past its card and start panel, the avatar set down at start point `k`, Start pressed.
    void standAt(std::size_t k) {
        engine_.reset();
        GameManager& gm = play(PlayMode::Free, 1);
        // No mission left over from the case before.
        FreemodeMissionGenerator::MissionActive = false;
        for (const char* offer : {"DM", "RM", "CM"})
            store().deleteKey(offer);
        ASSERT_LT(k, gm.FreeModePlayerSpawn.size());
        at("/Player").setPosition(gm.FreeModePlayerSpawn[k].get()->position());
        startLevel();
    }
    bool isAvatar(const SceneObject& o) {
        for (const char* form : {"/Player", "/deerPlayer", "/carPlayer"})
            if (&o == engine_->findPath(form)) return true;
        return false;
    }
    // Shots launched so far by everything in the scene but the avatar.
    int opponentShots() {
        int n = 0;
        std::vector<platform::WeaponLauncher*> launchers;
        for (SceneObject* root : engine_->roots())
            if (!isAvatar(*root)) collect(*root, launchers);
        for (platform::WeaponLauncher* l : launchers)
            n += l->shots();
        return n;
    }
    int spawned() {
        int n = 0;
        for (const char* form : {"/Player", "/deerPlayer", "/carPlayer"})
            if (auto* s = at(form).getComponentInChildren<FindclosestEnemy>(true)) n += s->allEnemiesSpawned;
        return n;
    }
    int hp() { return at("/Player").getComponent<FormHealth>()->HP; }
    float nearestGangster() {
        float nearest = std::numeric_limits<float>::max();
        const SceneObject& gangs = at("/Gangsters");
        for (std::size_t i = 0; i < gangs.childCount(); ++i)
            nearest = std::min(nearest, glm::distance(gangs.child(i)->position(), at("/Player").position()));
        return nearest;
    }
    std::vector<SniperAim*> shownSnipers() {
        std::vector<SniperAim*> all, out;
        for (SceneObject* root : engine_->roots())
            collect(*root, all);
        for (SniperAim* aim : all)
            if (aim->object().activeInHierarchy()) out.push_back(aim);
        return out;
    }
};

// The shipped scene: every gun aimed like a sniper post's that free mode shows is out of reach, with room
// to spare, of every place free mode sets the avatar down.
TEST_F(FreeModeCalmStartTest, NoSniperPostReachesAnyStartPoint) {
    GameManager& gm = play(PlayMode::Free, 1);
    ASSERT_EQ(gm.FreeModePlayerSpawn.size(), 4u);
    const std::vector<SniperAim*> posts = shownSnipers();
    ASSERT_FALSE(posts.empty()) << "free mode's sniper targets";
    for (const platform::ObjectRef& start : gm.FreeModePlayerSpawn) {
        for (SniperAim* post : posts) {
            SCOPED_TRACE(post->object().path() + " from " + start.get()->path());
            const SceneObject& gun = post->gun ? *post->gun.get() : post->object();
            const glm::vec3 aimedAt = start.get()->position() + glm::vec3(0, post->aimHeight, 0);
            EXPECT_GE(glm::distance(gun.position(), aimedAt), post->range + sniperMargin);
        }
    }
}

// Standing still at each start point: 20 s of calm, unharmed and unshot, with nobody sent; the gangs set
// out after it and are still far away a minute in, the avatar still unharmed.
TEST_F(FreeModeCalmStartTest, StandingStillAtAnyStartIsSafeForTheFirstMinute) {
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("start point " + std::to_string(k));
        standAt(k);
        const int health = hp();
        const float gangsAway = nearestGangster();
        for (int s = 0; s < FreeModeCalm::calmSeconds; ++s) {
            seconds(1);
            ASSERT_EQ(hp(), health) << "hurt " << s + 1 << " s in";
            ASSERT_EQ(opponentShots(), 0) << "shot at " << s + 1 << " s in";
            ASSERT_EQ(spawned(), 0) << "a robot sent " << s + 1 << " s in";
        }
        EXPECT_NEAR(nearestGangster(), gangsAway, 0.5f) << "the gangs wait at their hideouts";
        for (int s = 20; s < 60; ++s) {
            seconds(1);
            ASSERT_EQ(hp(), health) << "hurt " << s + 1 << " s in";
        }
        EXPECT_LT(nearestGangster(), gangsAway - 50) << "the gangs have set out";
        EXPECT_GT(nearestGangster(), 60.0f) << "but have not arrived";
    }
}

// Inside the calm, 5 s in, the avatar beside a sniper post: with no mission it holds its fire and nobody
// is sent; a giver's mission or a power offer accepted brings the opponents at once.
TEST_F(FreeModeCalmStartTest, AMissionAcceptedInsideTheCalmBringsItsOpponentsAtOnce) {
    enum How { NoMission, GiverMission, PowerOffer };
    for (const How how : {NoMission, GiverMission, PowerOffer}) {
        SCOPED_TRACE("case " + std::to_string(how));
        standAt(0);
        GameManager& gm = *GameManager::instance.get();
        seconds(5);
        SceneObject& post = at("/FreeMode/Snipers/Sniper0");
        at("/Player").setPosition(post.position() + glm::vec3(0, 0, -20));
        if (how == GiverMission) {
            gm.SetTargetEnemies(2, 1, 0, 150);
            gm.MissionAccept();
        } else if (how == PowerOffer) {
            at("/Canvas/RobotOffer").setActive(true);
            frames(1);
            at("/Canvas/RobotOffer/Tier1").getComponent<platform::Button>()->tap();
        }
        seconds(3);
        const bool engaged = how != NoMission;
        EXPECT_EQ(opponentShots() > 0, engaged) << "the sniper post fires";
        EXPECT_EQ(spawned() > 0, engaged) << "the spawner sends robots";
    }
}

} // namespace
} // namespace free_mode_calm_start_test
