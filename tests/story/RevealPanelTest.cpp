// The enemy reveal panels of the LM campaign and the small pieces that hide themselves.
#include "../level/GameplayFixture.h"
#include "../platform/core/EngineFixture.h"

#include "level/PlayMode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"
#include "story/RevealPanel.h"

namespace reveal_panel_test {
namespace {

// Checks the LM reveal panels on the real play scene, then a panel handler and the self-hiding
// pieces on small scenes written as JSON in the tests. Both fixtures work in the same order: start
// an engine, write the level to the Preferences record, load the scene, then run frames before
// reading objects by path. The time scale links the panel to the level: it stands at 0 while the
// panel builds up and returns to 1 once Ok is tapped. Loops over cases reset the engine each
// round, so nothing carries over from the round before.
constexpr const char* lm = "/Canvas/StoryPanels/LM";

class RevealPanelTest : public GameplayTest {
  protected:
    // The common story card comes first; the reveal panel follows it.
    void load(int lmLevel) {
        startEngine();
        // The record is written before the scene loads, because the scene picks its mode and level
        // from it as it starts.
        Preferences& record = Preferences::Instance();
        record.SetMode(PlayMode::LM);
        record.SetLevelMissionLM(lmLevel);
        record.SetLevelMission(lmLevel);
        engine_->loadSceneNow("GamePlay");
        // The first frame brings up the story card; only after it is closed does the second frame
        // bring on the reveal panel.
        frames(1);
        closeStoryCard();
        frames(1);
    }
    // The path must lead to an object with an Image, since the component is used without a null
    // check.
    std::string sprite(const std::string& path) {
        return at(path.c_str()).getComponent<platform::Image>()->sprite;
    }
    std::string line(const std::string& path) { return textAt(path.c_str()); }
    std::string panel(int p) { return std::string(lm) + "/P" + std::to_string(p); }
};

TEST_F(RevealPanelTest, EachLmLevelShowsItsPanelWithThatLevelsPicturesAndNames) {
    struct Card {
        const char* picture;
        const char* name; // empty: the scene's own
    };
    // In these rows the panel number is also the number of cards: P1 holds one, P2 two and P3
    // three.
    struct Case {
        int level, panel;
        std::vector<Card> cards;
    };
    const Case cases[] = {
        {1, 1, {{"card_guard", "STEEL GUARD"}}},
        {2, 1, {{"card_croc", reveal::crocName}}},
        {3, 2, {{"card_gunner", "GUNNER BOT"}, {"card_walker", "WALKER BOT"}}},
        {4, 2, {{"card_croc", reveal::crocName}, {"card_hunter", reveal::hunterName}}},
        {5, 2, {{"card_gangster", "GUNNER BOT"}, {"card_gunner", "WALKER BOT"}}},
        {6, 2, {{"card_walker", "GUNNER BOT"}, {"card_hunter", "WALKER BOT"}}},
        {7, 3, {{"card_gunner", ""}, {"card_walker", ""}, {"card_drone", ""}}},
        {8, 3, {{"card_croc", ""}, {"card_hunter", ""}, {"card_drone", ""}}},
        {9, 3, {{"card_gunner", ""}, {"card_walker", ""}, {"card_hunter", ""}}},
    };
    for (const Case& c : cases) {
        engine_.reset();
        load(c.level);
        // All three panels are looked at, so a second panel left on fails as surely as the right
        // one missing.
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(at(panel(p).c_str()).activeSelf(), p == c.panel)
                << "LM level " << c.level << " panel " << p;
        for (std::size_t k = 0; k < c.cards.size(); ++k) {
            // The scene counts cards from 1 and the table from 0: for level 3, k = 1 reads
            // P2/Card2/Picture and P2/Name2.
            const std::string card = panel(c.panel) + "/Card" + std::to_string(k + 1);
            EXPECT_EQ(sprite(card + "/Picture"), c.cards[k].picture)
                << "LM level " << c.level << " card " << k + 1;
            if (*c.cards[k].name) {
                EXPECT_EQ(line(panel(c.panel) + "/Name" + std::to_string(k + 1)), c.cards[k].name)
                    << "LM level " << c.level << " card " << k + 1;
            }
        }
    }
}

// Des1 and Des2 follow the card order of level 4, the croc first and the hunter second.
TEST_F(RevealPanelTest, LevelFourDescribesBothRobots) {
    load(4);
    EXPECT_EQ(line(panel(2) + "/Des1"), reveal::crocDes);
    EXPECT_EQ(line(panel(2) + "/Des2"), reveal::hunterDes);
}

// The panel builds itself in real time while the game stands still.
TEST_F(RevealPanelTest, ThePanelBuildsUpInRealTimeWhileTheGameIsFrozen) {
    // The first mission level still to be played: no story card before the panel, which is up at once.
    startEngine();
    Preferences::Instance().SetMode(PlayMode::LM);
    Preferences::Instance().SetLevelMissionLM(3);
    // Here the two level numbers differ on purpose: LM level 3 chooses the panel, while mission
    // level 1 keeps the story card away. The shared load() writes one number to both, so it can't
    // be used.
    Preferences::Instance().SetLevelMission(1);
    engine_->loadSceneNow("GamePlay");
    frames(1);
    const std::string p = panel(2);
    struct Step {
        double at;
        std::vector<std::string> shown, hidden;
    };
    // The times stand in pairs around each change: the cards appear between 0.45 and 0.55 s, the
    // arrows between 1.15 and 1.25, the names and descriptions between 1.65 and 1.75, Ok1 by 1.85
    // and Ok between 2.75 and 2.85.
    const Step steps[] = {
        {0.45, {}, {"Card1", "Card2", "Arrow1", "Name1", "Ok1", "Ok"}},
        {0.55, {"Card1", "Card2"}, {"Arrow1", "Arrow2", "Name1"}},
        {1.15, {"Card1"}, {"Arrow1", "Arrow2"}},
        {1.25, {"Arrow1", "Arrow2"}, {"Name1", "Des2"}},
        {1.65, {}, {"Name1", "Des1", "Name2", "Des2"}},
        {1.75, {"Name1", "Des1", "Name2", "Des2"}, {"Ok1"}},
        {1.85, {"Ok1"}, {"Ok"}},
        {2.75, {}, {"Ok"}},
        {2.85, {"Ok", "Ok1", "Card2"}, {}},
    };
    // Counts the frame already run after loading, so step times are measured from the load.
    int done = 1;
    const double gameTime = platform::Time::sinceStart();
    for (const Step& s : steps) {
        // Rounded to the nearest frame at 60 a second: 0.45 s is frame 27, so 26 more are run
        // after the first; 0.55 s is frame 33, 6 further on.
        const int frame = static_cast<int>(s.at * 60 + 0.5);
        frames(frame - done);
        done = frame;
        EXPECT_EQ(platform::Time::scale(), 0) << "at " << s.at << " s";
        for (const auto& name : s.shown)
            EXPECT_TRUE(at((p + "/" + name).c_str()).activeSelf()) << name << " at " << s.at << " s";
        for (const auto& name : s.hidden)
            EXPECT_FALSE(at((p + "/" + name).c_str()).activeSelf()) << name << " at " << s.at << " s";
    }
    EXPECT_EQ(platform::Time::sinceStart(), gameTime) << "no game time passes under the panel";
    EXPECT_FALSE(at("/Player").activeSelf()) << "the level waits for the panel";
    ASSERT_TRUE(at((p + "/Ok").c_str()).getComponent<platform::Button>()->tap());
    frames(1);
    EXPECT_FALSE(at(lm).activeSelf());
    EXPECT_EQ(platform::Time::scale(), 1);
    EXPECT_TRUE(at("/Canvas/Hud").activeSelf());
    // The start point is that of LM level 3, not of mission level 1 in the record.
    EXPECT_EQ(at("/Player").position(), at("/Levels/Mission/Mission3/Start").position());
    // Shown again later in the same scene it neither rebuilds nor freezes the game.
    at(lm).setActive(true);
    frames(1);
    EXPECT_EQ(platform::Time::scale(), 1);
    // A rebuild would begin with Ok hidden, so finding it still on shows that none began.
    EXPECT_TRUE(at((p + "/Ok").c_str()).activeSelf());
}

// ---- Level 12's two picture sets, and the self-hiding pieces, on small scenes -------------------------

class RevealSetsTest : public testing_support::EngineTest {};

TEST_F(RevealSetsTest, FromLevelTenOnEitherSetShowsAboutHalfOfTheTime) {
    auto card = [](int k) {
        const std::string n = std::to_string(k);
        return R"({"name": "Card)" + n + R"(", "active": false, "components": [{"type": "Image"}]})";
    };
    // The letter of a sprite name tells its set and the digit its card, so the sprite alone shows
    // which set was chosen.
    scene("Panel", R"({"objects": [{"name": "Panel", "components": [{"type": "F3Handler", "fields": {
        "eimg": "/Panel/Card1", "eg": "/Panel/Card1", "eimg2": "/Panel/Card2", "eg2": "/Panel/Card2",
        "eimg3": "/Panel/Card3", "eg3": "/Panel/Card3",
        "l8img1": "a1", "l8img2": "a2", "l8img3": "a3", "l9img1": "b1", "l9img2": "b2", "l9img3": "b3"}}],
        "children": [)" +
                       card(1) + "," + card(2) + "," + card(3) + "]}]}");
    int first = 0, second = 0;
    const int runs = 60;
    for (int seed = 1; seed <= runs; ++seed) {
        engine_.reset();
        // A different seed each run varies the choice, yet the same 60 seeds give the same counts
        // every time.
        start(static_cast<std::uint64_t>(seed));
        Preferences::Instance().SetLevelMissionLM(12);
        engine().loadSceneNow("Panel");
        frames(1);
        const std::string a = engine().findPath("/Panel/Card1")->getComponent<platform::Image>()->sprite;
        const std::string c = engine().findPath("/Panel/Card3")->getComponent<platform::Image>()->sprite;
        // "a1" with "a3" passes; "a1" with "b3" would be a mix.
        ASSERT_EQ(a.substr(0, 1), c.substr(0, 1)) << "one set, never a mix";
        (a == "a1" ? first : second) += 1;
    }
    EXPECT_EQ(first + second, runs);
    // A quarter of 60 is 15, so each set must come up at least 16 times; an even choice gives
    // about 30, which leaves room for chance.
    EXPECT_GT(first, runs / 4);
    EXPECT_GT(second, runs / 4);
}

TEST_F(RevealSetsTest, SelfHidingPiecesActAfterTheirTimeOnTheirClock) {
    // realTime pieces count on while the time scale is 0, destroys means the object is removed
    // instead of switched off, and everyShowing means the countdown runs again each time the piece
    // is shown.
    struct Case {
        const char* type;
        double seconds;
        bool realTime, destroys, everyShowing;
    };
    const Case cases[] = {
        {"Falseenough", 2.0, true, false, true},      {"falsedimondaswell", 1.2, true, false, true},
        {"myFalseDimondimg", 2.5, true, false, true}, {"newsetfalse", 6.0, false, false, false},
        {"setactivefalse", 2.0, true, true, false},   {"setbulletfalse", 10.0, false, false, false}};
    for (const Case& c : cases) {
        scene("Piece", std::string(R"({"objects": [{"name": "Piece", "components": [{"type": ")") + c.type +
                           R"("}]}]})");
        engine_.reset();
        start();
        engine().loadSceneNow("Piece");
        frames(1);
        // Frozen: only the real-time pieces go on.
        platform::Time::setScale(0);
        // Stops about 0.1 s short of the time, and the 12 frames that follow end about 0.1 s past
        // it: for 2.0 s, roughly frame 115 and then 127.
        const int before = static_cast<int>((c.seconds - 0.1) * 60);
        frames(before);
        ASSERT_TRUE(engine().findPath("/Piece")) << c.type;
        EXPECT_TRUE(engine().findPath("/Piece")->activeSelf()) << c.type << " too early";
        frames(12);
        platform::Time::setScale(1);
        if (!c.realTime) {
            EXPECT_TRUE(engine().findPath("/Piece")->activeSelf()) << c.type << " runs on game time";
            // The frozen frames did not count for these pieces, so their whole time is run again
            // from here, with 6 frames to spare.
            frames(static_cast<int>(c.seconds * 60) + 6);
        }
        frames(1);
        // Looked up afresh, because a piece that destroys itself leaves no object for an earlier
        // pointer.
        platform::SceneObject* piece = engine().findPath("/Piece");
        if (c.destroys) {
            EXPECT_EQ(piece, nullptr) << c.type;
            continue;
        }
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->activeSelf()) << c.type;
        piece->setActive(true);
        frames(static_cast<int>(c.seconds * 60) + 12);
        // The scale is back at 1, so either clock could hide the piece now; one that acts only
        // once must still be on.
        EXPECT_EQ(piece->activeSelf(), !c.everyShowing) << c.type << " shown a second time";
    }
}

} // namespace
} // namespace reveal_panel_test
