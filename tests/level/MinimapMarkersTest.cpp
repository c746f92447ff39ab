// What the play scene's minimap shows in each mode: the opponents the level's target counts in red, the
// goal, the cage of a rescue, free mode's givers, pickup spots and teleport pads; and markers leaving with
// what they mark.
#include "GameplayFixture.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "level/PlayMode.h"
#include "opponents/EnemyRobotShooter.h"
#include "platform/core/DamagePack.h"
#include "platform/minimap/MinimapController.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Contact.h"
#include "story/animalFreeSc.h"

#include <algorithm>

namespace minimap_markers_test {
namespace {

struct Census {
    int opponents = 0, goals = 0, cages = 0, givers = 0, spots = 0, pads = 0, pickups = 0, other = 0;
};

class MinimapMarkersTest : public GameplayTest {
  protected:
    platform::MinimapController& minimap() {
        auto* map = at("/Canvas/Hud/MinimapHolder/Minimap").getComponent<platform::MinimapController>();
        if (!map) throw std::runtime_error("no minimap on the HUD");
        return *map;
    }
    static bool red(const platform::Color& c) { return c.r > 0.9f && c.g < 0.2f && c.b < 0.2f; }
    // The markers the map draws now, sorted by kind: every marker of the scene that shows, the far ones
    // on the rim.
    Census census() {
        Census out;
        const platform::MinimapLayout layout = minimap().layout();
        EXPECT_TRUE(layout.drawn) << "the map follows the avatar";
        for (const platform::MinimapBlip& blip : layout.markers) {
            const platform::MinimapMarker& m = *blip.marker.get();
            if (m.sprite == "dot") {
                ++(red(m.color) ? out.opponents : out.pickups);
            } else if (m.sprite == "star") {
                ++out.goals;
            } else if (m.sprite == "cage") {
                ++out.cages;
            } else if (m.sprite == "diamond") {
                // The givers' own colour for mission givers; pickup spots in their form's colour.
                ++(m.color.r > 0.9f && m.color.b > 0.9f ? out.givers : out.spots);
            } else if (m.sprite == "ring") {
                ++out.pads;
            } else {
                ++out.other;
            }
            if (m.sprite != "dot" || red(m.color)) {
                EXPECT_TRUE(m.pinToRim) << m.object().path() << ": what the level asks for stays on the map";
            }
        }
        return out;
    }
    std::vector<platform::SceneObject*> redMarked() {
        std::vector<platform::SceneObject*> out;
        for (const platform::MinimapBlip& blip : minimap().layout().markers)
            if (blip.marker.get()->sprite == "dot" && red(blip.marker.get()->color))
                out.push_back(&blip.marker.get()->object());
        return out;
    }
};

// The first level of every mode (and a rescue level of each campaign that has them): how many markers of
// each kind the minimap shows as play starts. Story level 2 has a sniper post its target does not count:
// it gets no red mark.
TEST_F(MinimapMarkersTest, TheFirstLevelOfEachModeMarksWhatItAsksFor) {
    struct Row {
        const char* what;
        int mode, level;
        int opponents, goals, cages, givers, spots, pads;
    };
    const Row rows[] = {
        {"story 1: five counted robots and the goal", PlayMode::Story, 1, 5, 1, 0, 0, 0, 0},
        {"story 2: the sniper post is not counted", PlayMode::Story, 2, 4, 0, 0, 0, 0, 0},
        {"story 4: a rescue, three guards and the cage", PlayMode::Story, 4, 3, 0, 1, 0, 0, 0},
        {"mission 1: four robots and the sniper post score", PlayMode::Mission, 1, 5, 1, 0, 0, 0, 0},
        {"mission 4: a rescue, one guard and the cage", PlayMode::Mission, 4, 1, 0, 1, 0, 0, 0},
        {"LM 1", PlayMode::LM, 1, 3, 1, 0, 0, 0, 0},
        {"TM 1", PlayMode::TM, 1, 4, 1, 0, 0, 0, 0},
        {"free mode: gangs, sniper posts, a giver, the spots and the pads", PlayMode::Free, 1, 10, 0, 0, 1, 8,
         4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameManager& gm = play(r.mode, r.level);
        frames(2);
        // Free mode's first giver is placed near the avatar 5 s in.
        if (r.mode == PlayMode::Free) seconds(5.5);
        const Census c = census();
        EXPECT_EQ(c.opponents, r.opponents);
        EXPECT_EQ(c.goals, r.goals);
        EXPECT_EQ(c.cages, r.cages);
        EXPECT_EQ(c.givers, r.givers);
        EXPECT_EQ(c.spots, r.spots);
        EXPECT_EQ(c.pads, r.pads);
        EXPECT_EQ(c.other, 0) << "the avatar's own forms are not marked beside the arrow";
        if (r.mode == PlayMode::Story) {
            EXPECT_EQ(c.opponents, gm.totalEnemies) << "the target line's total";
        }
        engine_.reset();
    }
}

// Each red mark is on an opponent whose destruction moves the level's target on; the mark goes when the
// opponent is destroyed. An opponent the target does not count is not marked and moves nothing; every one
// it counts is marked, of each kind the levels place: robots, tanks, walkers, drones, the boss, sniper
// posts, gangsters and the squad.
TEST_F(MinimapMarkersTest, EveryRedMarkCountsTowardTheTargetAndGoesWithItsOpponent) {
    struct Row {
        const char* what;
        int mode, level;
        int GameManager::*progress;
        const char* holder; // the level's opponents
    };
    const Row rows[] = {
        {"story 2", PlayMode::Story, 2, &GameManager::killEnemise, "/Levels/Story/Story2"},
        {"story 8: gangster, drone, walker", PlayMode::Story, 8, &GameManager::killEnemise, "/Levels/Story/Story8"},
        {"mission 1", PlayMode::Mission, 1, &GameManager::AchiveTarget, "/Levels/Mission/Mission1"},
        {"mission 2: the squad", PlayMode::Mission, 2, &GameManager::AchiveTarget, "/Levels/Mission/Mission2"},
        {"mission 6: gangsters, sniper post, tank", PlayMode::Mission, 6, &GameManager::AchiveTarget,
         "/Levels/Mission/Mission6"},
        {"LM 1", PlayMode::LM, 1, &GameManager::number, "/Levels/LM/LM1"},
        {"LM 5: gangsters and a sniper post", PlayMode::LM, 5, &GameManager::number, "/Levels/LM/LM5"},
        {"LM 8: drones and the boss", PlayMode::LM, 8, &GameManager::number, "/Levels/LM/LM8"},
        {"TM 1", PlayMode::TM, 1, &GameManager::_scroeee, "/Levels/TM/TM1"},
        {"TM 4: gangsters and a sniper post", PlayMode::TM, 4, &GameManager::_scroeee, "/Levels/TM/TM4"},
    };
    // The level's opponents below `o`: what carries the opponents' tags.
    const auto opponents = [](const platform::SceneObject& o, auto& self,
                              std::vector<const platform::SceneObject*>& out) -> void {
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const platform::SceneObject& c = *o.child(i);
            if (c.activeInHierarchy() && (c.tag() == "Enemy" || c.tag() == "sniper")) out.push_back(&c);
            self(c, self, out);
        }
    };
    // A hit beyond any health: through the opponents' damage message, or the own health of a walker (one
    // that has noticed the avatar) or a drone.
    const auto kill = [](platform::SceneObject& o) {
        if (auto* walker = o.getComponent<EnemyRobotShooter>()) walker->isTarget = true;
        o.sendMessage("ApplyDamage", platform::FieldTraits<platform::DamagePack>::get({100000, {}}));
        if (platform::SceneObject* self = &o; !self->isDestroyed())
            self->sendMessage("ReduceEnemyHealth", platform::Value(100000.0));
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameManager& gm = play(r.mode, r.level);
        // The first levels' spawners would send more: the count below is of the level's own.
        gm.DisablespawnerScript();
        frames(2);
        if (r.mode == PlayMode::Story) {
            platform::SceneObject& sniper = at("/Levels/Story/Story2/SniperPost1");
            kill(sniper);
            seconds(1);
            EXPECT_EQ(gm.killEnemise, 0) << "the sniper post is no part of the story target";
        }
        std::vector<platform::ObjectRef> marked;
        for (platform::SceneObject* o : redMarked())
            marked.emplace_back(o);
        ASSERT_FALSE(marked.empty());
        std::vector<const platform::SceneObject*> placed;
        opponents(at(r.holder), opponents, placed);
        for (const platform::SceneObject* o : placed) {
            const bool red = std::any_of(marked.begin(), marked.end(),
                                         [o](const platform::ObjectRef& m) { return m.get() == o; });
            const bool storySniper = r.mode == PlayMode::Story && o->tag() == "sniper";
            EXPECT_EQ(red, !storySniper) << o->path();
        }
        std::size_t left = marked.size();
        for (const platform::ObjectRef& ref : marked) {
            platform::SceneObject* o = ref.get();
            ASSERT_NE(o, nullptr);
            SCOPED_TRACE(o->path());
            const int before = gm.*r.progress;
            const bool reached = r.mode == PlayMode::Mission && gm.AchiveTarget >= gm.totalTarget;
            kill(*o);
            seconds(1);
            if (!reached) {
                EXPECT_GT(gm.*r.progress, before);
            }
            EXPECT_EQ(ref.get(), nullptr) << "destroyed";
            EXPECT_EQ(redMarked().size(), --left) << "its mark is gone with it";
        }
        engine_.reset();
    }

    // Free mode: a giver's mission counts the gangsters as robots and the posts as snipers; every one of
    // them is marked, and each one destroyed moves the mission on.
    GameManager& gm = play(PlayMode::Free, 1);
    frames(2);
    const std::vector<platform::SceneObject*> marked = redMarked();
    int gangsters = 0, posts = 0;
    for (const platform::SceneObject* o : marked) {
        gangsters += o->path().rfind("/Gangsters/", 0) == 0;
        posts += o->path().rfind("/FreeMode/Snipers/", 0) == 0;
    }
    EXPECT_EQ(gangsters, static_cast<int>(at("/Gangsters").childCount()));
    EXPECT_EQ(posts, static_cast<int>(at("/FreeMode/Snipers").childCount()));
    EXPECT_EQ(gangsters + posts, static_cast<int>(marked.size()));
    gm.SetTargetEnemies(100, 100, 0, 600);
    gm.MissionAccept();
    gm.DisablespawnerScript();
    for (platform::SceneObject* o : marked) {
        SCOPED_TRACE(o->path());
        const int before = gm.killEnemise + gm.destroySniper;
        kill(*o);
        frames(2);
        EXPECT_EQ(gm.killEnemise + gm.destroySniper, before + 1);
    }
    seconds(1);
    for (const platform::SceneObject* o : redMarked())
        ADD_FAILURE() << o->path() << " is still marked";
    FreemodeMissionGenerator::MissionActive = false;
}

// What is done leaves the map: a reached goal, an opened cage, a giver once a giver's mission runs.
TEST_F(MinimapMarkersTest, AReachedGoalAnOpenedCageAndAnAcceptedGiverLeaveTheMap) {
    play(PlayMode::Story, 1);
    frames(2);
    ASSERT_EQ(census().goals, 1);
    const platform::MinimapLayout far = minimap().layout();
    const auto goal =
        std::find_if(far.markers.begin(), far.markers.end(),
                     [](const platform::MinimapBlip& b) { return b.marker.get()->sprite == "star"; });
    ASSERT_NE(goal, far.markers.end());
    EXPECT_TRUE(goal->pinned) << "200 m down the street, beyond the map's 60 m: on the rim";
    EXPECT_NEAR(goal->at.x, 0.0f, 0.05f) << "straight ahead, the street runs north";
    EXPECT_NEAR(goal->at.y, -1.0f, 0.05f);
    at("/Player").setPosition(at("/Levels/Story/Story1/Goal").position());
    frames(3);
    EXPECT_EQ(census().goals, 0);
    engine_.reset();

    GameManager& gm = play(PlayMode::Story, 4);
    frames(2);
    ASSERT_EQ(census().cages, 1);
    for (int i = 0; i < gm.totalEnemies; ++i)
        gm.KillEnemies();
    seconds(3.2); // the view on the cage
    EXPECT_EQ(census().cages, 1) << "still shut";
    at("/Levels/Story/Story4/Rescue")
        .getComponent<animalFreeSc>()
        ->onCollisionEntry(platform::Contact(nullptr, nullptr, nullptr, "Shot", "Bullet", 0));
    frames(1);
    EXPECT_EQ(census().cages, 0) << "burst open";
    engine_.reset();

    play(PlayMode::Free, 1);
    seconds(5.5);
    ASSERT_EQ(census().givers, 1);
    FreemodeMissionGenerator::MissionActive = true;
    frames(2);
    EXPECT_EQ(census().givers, 0);
    FreemodeMissionGenerator::MissionActive = false;
}

} // namespace
} // namespace minimap_markers_test
