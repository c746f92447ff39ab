// Nothing is lost before a level starts. Each mode's start is walked through as a player meets it (the
// opening story, the story card, the level-start panel, a reveal panel, the briefing and its Start), with
// time spent at every step: until Start no opponent hurts the avatar, no spawner sends anyone and no clock
// counts; the steps come one at a time, in order. After Start the level fights back.
#include "GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "avatar/FormHealth.h"
#include "level/PlayMode.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"

#include <glm/geometric.hpp>

#include <map>
#include <string>
#include <vector>

namespace level_start_waits_test {
namespace {

struct WaitCase {
    const char* name;
    int mode, level;
    int lvl;                        // 1: the first mission level opens with the opening story
    std::vector<std::string> steps; // the taps the start asks for, in turn
    bool fights, spawns, timed;     // what the level does once started
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelStartWaits : public GameplayTest, public ::testing::WithParamInterface<WaitCase> {
  protected:
    void load(const WaitCase& c) {
        startEngine();
        Preferences& record = Preferences::Instance();
        record.SetMode(c.mode);
        // Only the mode's own level number, as the level screens write it.
        if (c.mode == PlayMode::Story) record.SetLevel(c.level);
        if (c.mode == PlayMode::Mission) record.SetLevelMission(c.level);
        if (c.mode == PlayMode::LM) record.SetLevelMissionLM(c.level);
        if (c.mode == PlayMode::TM) record.SetLevelMissionTM(c.level);
        store().setInt("lvl", c.lvl);
        engine_->loadSceneNow("GamePlay");
        frames(1);
    }
    // The avatar form in play, and its health.
    platform::SceneObject* form() {
        for (const char* path : {"/Player", "/deerPlayer", "/carPlayer"})
            if (platform::SceneObject* f = engine_->findPath(path); f && f->activeInHierarchy()) return f;
        return nullptr;
    }
    int hp() {
        platform::SceneObject* f = form();
        FormHealth* h = f ? f->getComponent<FormHealth>() : nullptr;
        return h ? h->HP : -1;
    }
    int spawned() {
        platform::SceneObject* robot = engine_->findPath("/Player");
        FindclosestEnemy* s = robot ? robot->getComponent<FindclosestEnemy>() : nullptr;
        return s ? s->allEnemiesSpawned : 0;
    }
    bool shown(const std::string& path) {
        platform::SceneObject* o = engine_->findPath(path);
        return o && o->activeInHierarchy();
    }
    // What waits for a tap now; several at once would be panels stacked.
    std::vector<std::string> waiting() {
        static const char* const taps[] = {
            "/Canvas/Cutscene/SkipCanvas/Skip", "/Canvas/StoryPanels/Common/Ok",
            "/Canvas/StoryPanels/TM/Ok",        "/Canvas/LevelStartPanel/Play",
            "/Canvas/StoryPanels/LM/P1/Ok",     "/Canvas/StoryPanels/LM/P2/Ok",
            "/Canvas/StoryPanels/LM/P3/Ok",     "/Canvas/Hud/Start"};
        std::vector<std::string> out;
        for (const char* t : taps)
            if (shown(t)) out.push_back(t);
        return out;
    }
    static std::string shortName(const std::string& path) {
        const std::size_t last = path.rfind('/');
        const std::size_t before = path.rfind('/', last - 1);
        return path.substr(before + 1);
    }
};

TEST_P(LevelStartWaits, NothingHappensUntilStartAndThenTheLevelFights) {
    const WaitCase& c = GetParam();
    load(c);
    GameManager& gm = *GameManager::instance.get();
    const float clock = gm.m_leftTime;
    std::map<const platform::SceneObject*, int> health; // each form's, as first met
    std::vector<std::string> met;
    for (int step = 0; step < 8; ++step) {
        // Reading, or away from the keys, or holding the stick already: the avatar stands.
        const platform::SceneObject* standing = form();
        const glm::vec3 stood = standing ? standing->position() : glm::vec3(0.0f);
        platform::Input::setAxis("Vertical", 1);
        seconds(5);
        platform::Input::setAxis("Vertical", 0);
        const std::vector<std::string> now = waiting();
        if (standing && standing == form()) {
            EXPECT_LT(glm::distance(standing->position(), stood), 0.05f) << "walked while waiting at " << now[0];
        }
        ASSERT_EQ(now.size(), 1u) << "step " << step << ": " << testing::PrintToString(now);
        if (hp() >= 0) {
            const int first = health.emplace(form(), hp()).first->second;
            EXPECT_EQ(hp(), first) << "hurt while waiting at " << now[0];
            // Whatever is already under way when the start waits hurts nothing either.
            form()->sendMessage("ApplyDamagePlayer", platform::FieldTraits<platform::DamagePack>::get(
                                                         platform::DamagePack{50, {}}));
            EXPECT_EQ(hp(), first) << "a hit counted while waiting at " << now[0];
        }
        EXPECT_EQ(spawned(), 0) << "a spawner sent a robot while waiting at " << now[0];
        EXPECT_EQ(gm.m_leftTime, clock) << "the clock ran while waiting at " << now[0];
        EXPECT_FALSE(gm.gameStart);
        met.push_back(shortName(now[0]));
        if (now[0] == "/Canvas/Hud/Start") break;
        at(now[0].c_str()).getComponent<platform::Button>()->tap();
        frames(2);
    }
    EXPECT_EQ(met, c.steps);
    ASSERT_GT(hp(), 0) << "the avatar is in play once the briefing shows";
    const int health0 = hp();

    // Start; a first power's notice holds the avatar too, until it is read.
    at("/Canvas/Hud/Start").getComponent<platform::Button>()->tap();
    frames(1);
    if (shown("/Canvas/Hud/PowerNotices/Background")) {
        const glm::vec3 stood = form()->position();
        platform::Input::setAxis("Vertical", 1);
        seconds(2);
        platform::Input::setAxis("Vertical", 0);
        EXPECT_LT(glm::distance(form()->position(), stood), 0.05f) << "walked while the power notice waited";
    }
    startLevel(); // taps the notice away
    EXPECT_TRUE(gm.inPlay());
    const glm::vec3 stood = form()->position();
    platform::Input::setAxis("Vertical", 1);
    seconds(1);
    platform::Input::setAxis("Vertical", 0);
    EXPECT_GT(glm::distance(form()->position(), stood), 1.0f) << "the avatar moves once the level is on";
    bool hurt = false, sent = false;
    for (int s = 0; s < 20 && !(hurt && sent); ++s) {
        seconds(1);
        hurt = hurt || hp() < health0;
        sent = sent || spawned() > 0;
    }
    if (c.fights) {
        EXPECT_TRUE(hurt) << "the opponents fight once the level has started";
    }
    if (c.spawns) {
        EXPECT_TRUE(sent) << "the spawner sends robots once the level has started";
    }
    if (c.timed) {
        EXPECT_LT(gm.m_leftTime, clock) << "the clock runs once the level has started";
    }
    const int before = hp();
    form()->sendMessage("ApplyDamagePlayer",
                        platform::FieldTraits<platform::DamagePack>::get(platform::DamagePack{5, {}}));
    EXPECT_EQ(hp(), before - 5) << "a hit counts once the level has started";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelStartWaits,
    ::testing::Values(
        WaitCase{"Story1", PlayMode::Story, 1, 0, {"Common/Ok", "Hud/Start"}, true, false, false},
        WaitCase{"Mission1OpeningStory",
                 PlayMode::Mission,
                 1,
                 1,
                 {"SkipCanvas/Skip", "Common/Ok", "Hud/Start"},
                 true,
                 false,
                 false},
        WaitCase{"Mission2Timed", PlayMode::Mission, 2, 0, {"Common/Ok", "Hud/Start"}, true, false, true},
        WaitCase{"Lm1CardThenRevealPanel",
                 PlayMode::LM,
                 1,
                 0,
                 {"Common/Ok", "P1/Ok", "Hud/Start"},
                 true,
                 true,
                 false},
        WaitCase{"Tm1CardThenStartPanel",
                 PlayMode::TM,
                 1,
                 0,
                 {"TM/Ok", "LevelStartPanel/Play", "Hud/Start"},
                 true,
                 false,
                 false},
        WaitCase{"FreeCardThenStartPanel",
                 PlayMode::Free,
                 1,
                 0,
                 {"Common/Ok", "LevelStartPanel/Play", "Hud/Start"},
                 false, // free mode's calm start: nobody fights in its first seconds
                 false,
                 false}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace level_start_waits_test
