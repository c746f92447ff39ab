// Every level the level screens offer, 1 to 25 of each campaign, is there in the play scene: its holder
// lists it, its record names a start point on the city's streets, and what its target asks for stands in the
// level and can be walked to from the start.
#include "GameplayFixture.h"

#include "freemode/RampageModeSpawner.h"
#include "level/EnemyKillCounter.h"
#include "level/LevelComplete.h"
#include "level/LevelManager.h"
#include "level/LevelObjectives.h"
#include "level/LevelTimeLimit.h"
#include "opponents/DamageManager.h"
#include "opponents/EnemyRobotShooter.h"
#include "opponents/EnemyTankdrone.h"
#include "platform/nav/NavigationMesh.h"
#include "story/animalFreeSc.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int levels = 25;

struct Tally {
    int storyCounted = 0;  // opponents whose end counts a story kill
    int rescueGuards = 0;  // rescue guards, counted for the cage
    int lmKills = 0;       // deaths the LM campaign counts (its rampage area aside)
    int score = 0;         // destroy rewards on offer
    bool cage = false;
    int rampage = 0;       // robots a rampage area sends in all
    std::vector<glm::vec3> needed; // what must be reached to win
};

class LevelCatalogueTest : public GameplayTest {
  protected:
    Tally tally(platform::SceneObject& level) {
        Tally t;
        for (std::size_t i = 0; i < level.childCount(); ++i) {
            platform::SceneObject& o = *level.child(i);
            const bool opponent = o.tag() == "Enemy" || o.tag() == "sniper";
            if (auto* health = o.getComponent<DamageManager>(); health && opponent) {
                t.score += health->destroyReward;
                ++t.lmKills;
                t.needed.push_back(o.position());
            }
            if (o.getComponent<KillCounWitoutRes>()) ++t.storyCounted;
            if (o.getComponent<EnemyKillCounter>()) {
                ++t.rescueGuards;
                if (!o.getComponent<DamageManager>()) ++t.lmKills;
            }
            if (opponent && !o.getComponent<DamageManager>() &&
                (o.getComponent<EnemyRobotShooter>() || o.getComponent<EnemyTankdrone>()))
                t.needed.push_back(o.position());
            if (o.getComponent<animalFreeSc>()) {
                t.cage = true;
                t.needed.push_back(o.position());
            }
            if (auto* area = o.getComponent<RampageModeSpawner>()) {
                const int index = GameManager::instance.get()->levelno3m;
                if (index >= 0 && index < static_cast<int>(area->maxEnemies.size()))
                    t.rampage += area->maxEnemies[static_cast<std::size_t>(index)];
            }
        }
        return t;
    }

    // The start lies on the walkable streets and every place the target needs is reachable from it.
    void expectReachable(const glm::vec3& start, const Tally& t, const std::string& what) {
        platform::NavigationMesh* nav = platform::NavigationMesh::find();
        ASSERT_TRUE(nav && nav->hasMesh());
        const auto onMesh = nav->nearestPoint(start, 1.5f);
        ASSERT_TRUE(onMesh) << what << ": the start point is off the streets";
        for (const glm::vec3& p : t.needed) {
            const std::vector<glm::vec3> path = nav->findPath(start, p);
            ASSERT_FALSE(path.empty()) << what;
            EXPECT_LT(glm::length(path.back() - p) - std::abs(path.back().y - p.y), 6.0f)
                << what << ": nothing leads to (" << p.x << ", " << p.z << ")";
        }
    }
};

TEST_F(LevelCatalogueTest, EveryLevelOfEveryCampaignHasItsHolderStartAndAReachableTarget) {
    GameManager& gm = play(1, 1);
    ASSERT_EQ(gm.simpleObj.size(), std::size_t(levels));
    ASSERT_EQ(gm.MissionObj.size(), std::size_t(levels));
    ASSERT_EQ(gm.MissionObjTM.size(), std::size_t(levels));
    std::set<std::string> briefings;
    for (const char* holderName : {"Story", "Mission", "LM", "TM"}) {
        const std::string holder = std::string("/Levels/") + holderName;
        auto* manager = at(holder.c_str()).getComponent<LevelManager>();
        ASSERT_TRUE(manager) << holder;
        ASSERT_EQ(manager->Levels.size(), std::size_t(levels)) << holder;
        for (int n = 1; n <= levels; ++n) {
            const std::string what = holder + " level " + std::to_string(n);
            SCOPED_TRACE(what);
            platform::SceneObject* level = manager->Levels[n - 1].get();
            ASSERT_TRUE(level);
            EXPECT_EQ(level->name(), std::string(holderName) + std::to_string(n));
            const Tally t = tally(*level);
            const std::string name(holderName);
            platform::SceneObject* start = nullptr;
            std::string briefing;
            if (name == "Story") {
                const SimpleLevelObjective& r = gm.simpleObj[n - 1];
                start = r.playerPosition.get();
                briefing = r.SimpleLevObje;
                // A rescue's guards free the cage; any other story level ends on its counted kills.
                if (t.cage)
                    EXPECT_EQ(r.KillEnemies, t.rescueGuards);
                else
                    EXPECT_EQ(r.KillEnemies, t.storyCounted);
                EXPECT_GT(r.KillEnemies, 0);
            } else if (name == "TM") {
                const MissionLevelObjective& r = gm.MissionObjTM[n - 1];
                start = r.playerPosition.get();
                briefing = r.MissionLevelObje;
                EXPECT_LE(r.ScoreToAchive, t.score);
            } else {
                // LM level n plays at mission level n's start with its briefing.
                const MissionLevelObjective& r = gm.MissionObj[n - 1];
                start = r.playerPosition.get();
                briefing = r.MissionLevelObje;
                if (name == "Mission") {
                    if (t.cage)
                        EXPECT_EQ(r.ScoreToAchive, 1); // the freed animal
                    else
                        EXPECT_LE(r.ScoreToAchive, t.score + (n == 1 ? 200 : 0)); // with the spawner's two
                    // Timed from the second level on, by a level's own limit.
                    auto* limit = level->getComponent<LevelTimeLimit>();
                    EXPECT_EQ(limit != nullptr, n > 1);
                } else {
                    EXPECT_GE(t.lmKills + t.rampage, LevelObjectives::lmKillsToWin(n))
                        << t.lmKills << " opponents and " << t.rampage << " from the rampage area";
                }
            }
            ASSERT_TRUE(start);
            EXPECT_FALSE(briefing.empty());
            if (name != "LM") {
                EXPECT_TRUE(briefings.insert(briefing).second) << "briefing repeated: " << briefing;
            }
            expectReachable(start->position(), t, what);
        }
    }
}

} // namespace
