/*
 * Starts levels in the real play scene and checks the state the player then finds: which form
 * stands where, what the HUD says, how the briefing types out, how messages and rewards show and
 * which skin is worn. Nearly every test goes through play, which writes the record before the
 * scene loads, so anything a start has to read must be stored beforehand. Engines within one test
 * share the fixture's data folder, which is how a flag set under one engine reaches the next.
 */
#include "GameplayFixture.h"
#include "app/StandardServices.h"

#include "level/PlayMode.h"
#include "platform/render/MeshRenderer.h"
#include "progress/PreferenceKeys.h"

#include <set>

namespace {

class LevelStartTest : public GameplayTest {};

TEST_F(LevelStartTest, MissionLevelsStartTheRobotAtTheirStartPointAndTypeTheBriefing) {
    GameManager& gm = play(PlayMode::Mission, 2);
    EXPECT_TRUE(at("/Player").activeSelf());
    EXPECT_EQ(at("/Player").position(), at("/Levels/Mission/Mission2/Start").position());
    EXPECT_EQ(textAt("/Canvas/Hud/LevelLabel/LevelNo"), "Level No: 2");
    // Records are indexed from zero, so level 2 has its briefing in entry 1.
    EXPECT_EQ(gm.textEnterd, gm.MissionObj[1].MissionLevelObje);
    EXPECT_FALSE(at("/Canvas/Hud/CarsTarget").activeSelf());
}

TEST_F(LevelStartTest, TmLevelsStartInDeerFormWithTheRobotControlsHiddenAndNoTyping) {
    GameManager& gm = play(PlayMode::TM, 3);
    // Two seconds are 120 frames, time enough for a typed briefing to show letters, so the empty
    // text below means that none was typed.
    seconds(2);
    EXPECT_TRUE(at("/deerPlayer").activeSelf());
    EXPECT_FALSE(at("/Player").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/RobotControls").activeSelf());
    // The deer stands on the ground there, its controller a hair above it.
    const glm::vec3 deer = at("/deerPlayer").position(), start = at("/Levels/TM/TM3/Start").position();
    EXPECT_EQ(glm::vec2(deer.x, deer.z), glm::vec2(start.x, start.z));
    EXPECT_NEAR(deer.y, start.y, 0.05f);
    // The flag is set although the briefing stays empty, so it cannot be read as letters being
    // typed.
    EXPECT_TRUE(gm.isPrinting);
    EXPECT_EQ(textAt("/Canvas/Hud/Briefing"), "");
    EXPECT_EQ(textAt("/Canvas/Hud/TargetBadge/Target"),
              "Target 0 / " + std::to_string(gm.MissionObjTM[2].ScoreToAchive));
}

TEST_F(LevelStartTest, FreeModeStartsAtARandomOneOfItsStartPoints) {
    std::set<float> starts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // The old engine goes first: assigning over it would build the new one while the old still
        // lived on the same data folder.
        engine_.reset();
        platform::EngineOptions options;
        options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
        options.dataDir = data_.path();
        // startEngine sets no seed, so the engine is built by hand here.
        options.seed = seed;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        Preferences::Instance().SetMode(PlayMode::Free);
        engine_->loadSceneNow("GamePlay");
        frames(1);
        startFromPanel();
        const glm::vec3 p = at("/Player").position();
        bool atASpawn = false;
        for (int i = 0; i < 4; ++i)
            atASpawn = atASpawn || at(("/FreeSpawns/Spawn" + std::to_string(i)).c_str()).position() == p;
        EXPECT_TRUE(atASpawn);
        // Folds x and z into one key, so x 2 and z 5 give 2005. Equal places give equal keys,
        // hence two different keys prove two different starts.
        starts.insert(p.x * 1000 + p.z);
        EXPECT_FALSE(at("/Canvas/Hud/TargetBadge").activeSelf());
    }
    EXPECT_GT(starts.size(), 1u);
}

TEST_F(LevelStartTest, ALevelWithoutARecordPlacesNothingAndNeverCrashes) {
    // Level 40 would need entry 39, past the 25 mission records; level 0 below would need entry
    // -1.
    GameManager& gm = play(PlayMode::Mission, 40);
    EXPECT_FALSE(at("/Player").activeSelf());
    EXPECT_TRUE(gm.isPrinting);
    engine_.reset();
    GameManager& tm = play(PlayMode::TM, 0);
    EXPECT_NO_THROW(tm.scoreCountTM(50));
    EXPECT_FALSE(tm.isLC);
}

TEST_F(LevelStartTest, ASkinFlagAppliesToOneLmStartOnly) {
    startEngine();
    store().setInt("gs1s", 1);
    store().setInt("pc2s", 1);
    // Closing the engine and letting play open another makes the flags come from the data folder,
    // as they would after a restart.
    engine_.reset();
    play(PlayMode::LM, 1);
    EXPECT_EQ(store().getInt("gs1s"), 0);
    EXPECT_EQ(store().getInt("pc2s"), 0);
    engine_.reset();
    startEngine();
    store().setInt("rs1s", 1);
    engine_.reset();
    play(PlayMode::Mission, 1);
    EXPECT_EQ(store().getInt("rs1s"), 1) << "only an LM start uses up a skin selection";
}

class BriefingTest : public GameplayTest {};

TEST_F(BriefingTest, NCharactersTakeNTimesTheDelayOfRealTimeWithNClicksAndAreTypedOnce) {
    GameManager& gm = play(PlayMode::Mission, 1);
    const std::string text = "Go, robot: héros!";
    const std::size_t n = 17; // characters, though é takes two bytes
    gm.stopAllSequences(); // the level's own briefing, taken as typed so that the level may be set up again
    gm.stop = true;
    // Empties the event log, so that clicks from before this briefing are not counted.
    engine_->events().drain();
    gm.MissionObj[0].MissionLevelObje = text;
    gm.LevelMsgInitializer();
    gm.stop = false;
    engine_->clock().setScale(0); // typing goes on while play is paused
    gm.displayDelay = 0.05f;      // three headless frames a character: n characters take 3n frames
    frames(1);
    EXPECT_EQ(textAt("/Canvas/Hud/Briefing"), "G");
    // The first character shows on frame 1 and another every third frame, so the 17th comes on
    // frame 49. This stops at 1 + 47 = 48, one frame short.
    frames(3 * static_cast<int>(n - 1) - 1);
    EXPECT_NE(textAt("/Canvas/Hud/Briefing"), text);
    frames(1);
    EXPECT_EQ(textAt("/Canvas/Hud/Briefing"), text);
    EXPECT_TRUE(gm.stop);
    int clicks = 0;
    // Each match adds one; the kind is tested first, so the clip is read from sound events only.
    for (const auto& e : engine_->events().drain())
        clicks += e["kind"] == "sound" && e["clip"] == "ui_click";
    EXPECT_EQ(clicks, static_cast<int>(n));
    // A second set-up re-places the avatar but does not type the briefing again.
    gm.LevelMsgInitializer();
    // Sixty frames have room for 20 characters at three frames each, so a briefing typed again
    // would be heard.
    seconds(1);
    for (const auto& e : engine_->events().drain())
        EXPECT_NE(e["clip"], "ui_click");
}

TEST_F(BriefingTest, EachSecondMessageSchedulesItsOwnHide) {
    GameManager& gm = play(PlayMode::Mission, 1);
    gm.SecondMshShw("Reach the marker", 3);
    seconds(2);
    gm.SecondMshShw("Free the deer", 3);
    EXPECT_EQ(textAt("/Canvas/Hud/SecondMessage/Text"), "Free the deer");
    // The first hide falls due at 3 s and the second at 5 s. This stops at about 3.1 s, between
    // the two.
    seconds(1.1);
    EXPECT_FALSE(at("/Canvas/Hud/SecondMessage").activeSelf())
        << "the first call's hide closes the later message";
}

TEST_F(BriefingTest, TheRewardPopupShowsTheRewardWhileTheBalanceStays) {
    GameManager& gm = play(PlayMode::Mission, 1);
    // Set after play, which writes its own dReward of 0 before loading the scene.
    store().setInt("dReward", 1);
    gm.scorePlus(60);
    EXPECT_TRUE(at("/Canvas/Hud/ScorePopup").activeSelf());
    EXPECT_EQ(textAt("/Canvas/Hud/ScorePopup"), "+60");
    EXPECT_EQ(textAt("/Canvas/Hud/CashBadge/Cash"), "0");
    // A kill that pays nothing (a rescue's guards) brings no "+0".
    at("/Canvas/Hud/ScorePopup").setActive(false);
    // The popup was switched off by hand just above, since the +60 had left it active and would
    // hide the result of this call.
    gm.scorePlus(0);
    EXPECT_FALSE(at("/Canvas/Hud/ScorePopup").activeSelf());
}

} // namespace

namespace {

// Each skin flag dresses the forms from its own slot of the skin table, as the scene names the slots.
struct SkinCase {
    // The two indices into PreferenceKeys::SkinChosen, robot first.
    int robot, skin;
    platform::Color color;
    // Expected on the car alone: the robot form takes the same colour but no texture.
    const char* carTexture;
};

// GoogleTest finds this by argument-dependent lookup and names the failing case with it, so it
// must stay in the namespace of SkinCase.
void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << "robot " << c.robot << " skin " << c.skin;
}

class SkinTableTest : public GameplayTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinTableTest, AChosenSkinDressesTheCarAndRobotFormsOnceFromItsSlot) {
    const SkinCase& c = GetParam();
    const char* flag = PreferenceKeys::SkinChosen[c.robot][c.skin];
    startEngine();
    store().setInt(flag, 1);
    engine_.reset();
    play(PlayMode::LM, 3);
    frames(1);
    const auto& car = at("/carPlayer/Body").getComponent<platform::MeshRenderer>()->materials;
    const auto& robot = at("/Player/Body").getComponent<platform::MeshRenderer>()->materials;
    // Asserted, not expected, because the checks below index the first material.
    ASSERT_FALSE(car.empty());
    ASSERT_FALSE(robot.empty());
    EXPECT_EQ(car[0].color, c.color) << flag;
    EXPECT_EQ(car[0].texture, c.carTexture) << flag;
    EXPECT_EQ(robot[0].color, c.color) << flag;
    EXPECT_EQ(robot[0].texture, "") << flag;
    EXPECT_EQ(store().getInt(flag), 0) << "for one level start only";
}

// Four robots with two skins each make eight cases; skin 0 goes with stripes and skin 1 with
// noise.
INSTANTIATE_TEST_SUITE_P(Slots, SkinTableTest,
                         ::testing::Values(SkinCase{0, 0, {0.95f, 0.45f, 0.7f, 1}, "stripes"},
                                           SkinCase{0, 1, {0.1f, 0.68f, 0.72f, 1}, "noise"},
                                           SkinCase{1, 0, {0.1f, 0.1f, 0.12f, 1}, "stripes"},
                                           SkinCase{1, 1, {0.9f, 0.9f, 0.93f, 1}, "noise"},
                                           SkinCase{2, 0, {0.95f, 0.85f, 0.3f, 1}, "stripes"},
                                           SkinCase{2, 1, {0.95f, 0.45f, 0.1f, 1}, "noise"},
                                           SkinCase{3, 0, {0.92f, 0.92f, 0.95f, 1}, "stripes"},
                                           SkinCase{3, 1, {0.42f, 0.48f, 0.2f, 1}, "noise"}));

} // namespace
