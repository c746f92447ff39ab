// Every level of every campaign, started as a player starts it: each opponent its target counts (the ones
// the minimap marks red) must come for the avatar once the avatar stands near it. "Comes for" is what a
// player sees: it fires, or it closes in, or (the walking shooter, whose bullets are its own) it has taken
// the avatar as its target. A sentry that stands still while the avatar walks up to it fails.
#include "GameplayFixture.h"

#include "avatar/FormHealth.h"
#include "level/PlayMode.h"
#include "opponents/EnemyRobotShooter.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>

#include <functional>
#include <sstream>

namespace opponents_engage_test {
namespace {

constexpr int levelsPerCampaign = 25;
// Near enough for every opponent's sight: the squads look 25 m, the drones 40 m, the gunners 60 m.
constexpr float standOff = 12.0f;
constexpr double patience = 15.0; // game seconds an opponent gets to come for the avatar
constexpr double step = 1.0 / 30.0;

class OpponentsEngageTest : public GameplayTest {
  protected:
    static bool red(const platform::Color& c) { return c.r > 0.9f && c.g < 0.2f && c.b < 0.2f; }

    // The opponents the level's target counts: the red dots under the level's own object.
    static void collect(const platform::SceneObject& o, std::vector<platform::ObjectRef>& out) {
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            platform::SceneObject* c = o.child(i);
            if (!c->activeInHierarchy()) continue;
            if (auto* m = c->getComponent<platform::MinimapMarker>();
                m && m->enabled() && m->shown && m->sprite == "dot" && red(m->color)) {
                out.emplace_back(c);
                continue;
            }
            collect(*c, out);
        }
    }
    static int shots(const platform::SceneObject& o) {
        int n = 0;
        for (auto* l : o.getComponents<platform::WeaponLauncher>())
            n += l->shots();
        for (std::size_t i = 0; i < o.childCount(); ++i)
            n += shots(*o.child(i));
        return n;
    }
    static bool hunting(const platform::SceneObject& o) {
        const auto* walker = o.getComponent<EnemyRobotShooter>();
        return walker && walker->isTarget;
    }
    void keepAlive(platform::SceneObject& avatar) {
        if (auto* h = avatar.getComponent<FormHealth>()) h->HP = 1000000;
    }

    // Plays each level of `mode` and returns, one line each, the counted opponents that did not engage.
    std::string idleOpponents(int mode, const char* holder) {
        std::ostringstream idle;
        for (int level = 1; level <= levelsPerCampaign; ++level) {
            GameManager& gm = play(mode, level);
            startLevel();
            // Only the level's own: the spawner's gunners come to the avatar by themselves.
            gm.DisablespawnerScript();
            const std::string name = std::string(holder) + std::to_string(level);
            platform::SceneObject& lv = at(("/Levels/" + std::string(holder) + "/" + name).c_str());
            EXPECT_TRUE(lv.activeInHierarchy()) << name;
            const glm::vec3 start = lv.findChild("Start")->position();
            platform::SceneObject& avatar = at(mode == PlayMode::TM ? "/deerPlayer" : "/Player");
            std::vector<platform::ObjectRef> counted;
            collect(lv, counted);
            EXPECT_FALSE(counted.empty()) << name << " counts nobody";
            for (const platform::ObjectRef& ref : counted) {
                platform::SceneObject* o = ref.get();
                if (!o || !o->activeInHierarchy()) continue;
                const std::string path = o->path();
                // On the street's middle line, south of it: between the opponent and the level's start.
                const glm::vec3 there = o->position();
                avatar.setPosition({start.x, avatar.position().y, there.z - standOff});
                keepAlive(avatar);
                frames(1);
                const int fired = shots(*o);
                const float away = glm::distance(o->position(), avatar.position());
                bool engaged = false;
                for (double t = 0; t < patience && !engaged; t += step) {
                    engine_->frame(step);
                    keepAlive(avatar);
                    o = ref.get();
                    if (!o || !o->activeInHierarchy()) break;
                    engaged = shots(*o) > fired || glm::distance(o->position(), avatar.position()) < away - 2 ||
                              hunting(*o);
                }
                if (!engaged && ref.get()) idle << "\n  " << path;
            }
            engine_.reset();
        }
        return idle.str();
    }
};

TEST_F(OpponentsEngageTest, EveryStoryLevelsOpponentsComeForTheAvatar) {
    EXPECT_EQ(idleOpponents(PlayMode::Story, "Story"), "") << "opponents that never engaged";
}

TEST_F(OpponentsEngageTest, EveryMissionLevelsOpponentsComeForTheAvatar) {
    EXPECT_EQ(idleOpponents(PlayMode::Mission, "Mission"), "") << "opponents that never engaged";
}

TEST_F(OpponentsEngageTest, EveryLmLevelsOpponentsComeForTheAvatar) {
    EXPECT_EQ(idleOpponents(PlayMode::LM, "LM"), "") << "opponents that never engaged";
}

TEST_F(OpponentsEngageTest, EveryTmLevelsOpponentsComeForTheAvatar) {
    EXPECT_EQ(idleOpponents(PlayMode::TM, "TM"), "") << "opponents that never engaged";
}

} // namespace
} // namespace opponents_engage_test
