// The avatar's controls: the level-start panel in each mode, one level set-up per level start, and the
// small components that show and hide control groups and badges.
#include "../level/GameplayFixture.h"
#include "../platform/core/EngineFixture.h"

#include "avatar/PlayerControlsHandling.h"
#include "avatar/PlayerSelection.h"
#include "avatar/changeimagesrandomly.h"
#include "level/PlayMode.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

#include <glm/geometric.hpp>

namespace avatar_controls_test {
namespace {

using platform::SceneObject;

constexpr const char* panelPath = "/Canvas/LevelStartPanel";
constexpr const char* robotSet = "/Canvas/Hud/RobotControls";
// This sits under robotSet, so the group can be active while its buttons are off; the tests check
// the two apart.
constexpr const char* robotButtons = "/Canvas/Hud/RobotControls/Buttons";

class LevelStartPanelTest : public GameplayTest {
  protected:
    // The scene as the player first sees it: nothing pressed yet.
    void load(int mode, int level = 1) {
        startEngine();
        // The record is filled between the engine's start and the scene load, so the scene's
        // objects already find the mode and level when they come up. All three level counters get
        // the same number, so callers need not know which one a mode uses.
        Preferences& record = Preferences::Instance();
        record.SetMode(mode);
        record.SetLevelMission(level);
        record.SetLevelMissionLM(level);
        record.SetLevelMissionTM(level);
        engine_->loadSceneNow("GamePlay");
        frames(1);
        closeStoryCard();
    }
    void pressPlay() {
        // A failed ASSERT here returns from this helper only; the calling test runs on, with the
        // failure recorded.
        ASSERT_TRUE(at(panelPath).activeInHierarchy());
        ASSERT_TRUE(at("/Canvas/LevelStartPanel/Play").getComponent<platform::Button>()->tap());
    }
    platform::OrbitCamera& orbit() { return *at("/rbCamera").getComponent<platform::OrbitCamera>(); }
    int clicks() {
        int n = 0;
        // Each event adds 0 or 1: the comparisons bind tighter than the addition, so only sounds
        // whose clip is ui_click count.
        for (const auto& e : engine_->events().drain())
            n += e["kind"] == "sound" && e["clip"] == "ui_click";
        return n;
    }
};

// The LM campaign's levels start behind their enemy reveal panel instead (tests/story).
TEST_F(LevelStartPanelTest, InTheLmCampaignAndMissionModeThePanelNeverShowsAndLeavesTheClockAlone) {
    load(PlayMode::LM);
    EXPECT_FALSE(at(panelPath).activeSelf());
    for (const int mode : {PlayMode::Mission}) {
        // The LM engine goes first, so that load starts a fresh one and no scene or clock state
        // carries over into this mode.
        engine_.reset();
        load(mode);
        EXPECT_FALSE(at(panelPath).activeSelf()) << "mode " << mode;
        EXPECT_EQ(platform::Time::scale(), 1) << "mode " << mode;
        EXPECT_TRUE(at(robotSet).activeInHierarchy()) << "mode " << mode;
        EXPECT_TRUE(at("/Player").activeSelf()) << "the level started at once in mode " << mode;
    }
}

TEST_F(LevelStartPanelTest, ThePanelHoldsTheLevelBehindOneOfItsFourPictures) {
    load(PlayMode::Free);
    const auto& panel = *at(panelPath).getComponent<changeimagesrandomly>();
    EXPECT_EQ(platform::Time::scale(), 0);
    // Only the buttons inside the group are off while the panel waits; the group itself stays on.
    EXPECT_FALSE(at(robotButtons).activeSelf());
    EXPECT_TRUE(at(robotSet).activeSelf());
    // These asserts guard the lookup below: num indexes imgs, so it must lie in 0 to 3 and the
    // list must hold four pictures before it is read.
    ASSERT_GE(panel.num, 0);
    ASSERT_LT(panel.num, 4);
    ASSERT_EQ(panel.imgs.size(), 4u);
    EXPECT_EQ(at("/Canvas/LevelStartPanel/Picture").getComponent<platform::Image>()->sprite,
              panel.imgs[static_cast<std::size_t>(panel.num)]);
    seconds(3);
    EXPECT_FALSE(at("/Player").activeSelf()) << "nothing starts before Play";
}

TEST_F(LevelStartPanelTest, TmPlayStartsTheDeerWithTheRobotControlsHidden) {
    load(PlayMode::TM, 2);
    pressPlay();
    frames(1);
    EXPECT_FALSE(at(panelPath).activeSelf());
    EXPECT_EQ(platform::Time::scale(), 1);
    EXPECT_FALSE(at(robotSet).activeSelf());
    EXPECT_TRUE(at("/Canvas/Hud/DeerControls").activeSelf()) << "the deer's own controls come with it";
    EXPECT_TRUE(at("/Canvas/Hud").activeSelf());
    EXPECT_TRUE(at("/deerPlayer").activeSelf());
    EXPECT_FALSE(at("/Player").activeSelf());
    // Compared by address: the camera must follow this very deer object.
    EXPECT_EQ(orbit().mainTarget.get(), &at("/deerPlayer"));
}

TEST_F(LevelStartPanelTest, FreeModePlayHandsOverTheRobotAndPlacesTheCameraASecondLater) {
    load(PlayMode::Free);
    pressPlay();
    frames(1);
    EXPECT_TRUE(at(robotSet).activeSelf());
    EXPECT_TRUE(at(robotButtons).activeSelf());
    EXPECT_TRUE(at("/Player").activeSelf());
    // These waits bracket the placing. It begins about 1 s after Play and lasts 0.2 s, so the
    // orbit camera is still on at 0.9 s and off by 1.3 s. Shortening the second wait below 0.3 s
    // would check too early.
    seconds(0.9);
    EXPECT_TRUE(orbit().enabled());
    seconds(0.4);
    EXPECT_FALSE(orbit().enabled()) << "placed for 0.2 s, then left to the smooth follow";
    seconds(1);
    const glm::vec3 target = at("/Player/camTarget").position();
    EXPECT_LT(glm::distance(at("/rbCamera").position(), target), 8.0f) << "the camera stays on the robot";
}

// One level set-up per level start: asked again while the briefing types, it neither types a second time
// nor re-places the avatar; after an LM start it leaves the skin on.
TEST_F(LevelStartPanelTest, ASecondSetUpWhileTheBriefingTypesTypesItOnce) {
    load(PlayMode::Mission, 1);
    GameManager& gm = *GameManager::instance.get();
    const std::size_t characters = gm.textSplit.size();
    // The text must be long enough to be still typing when the second set-up comes. At 0.06 s a
    // character, more than ten characters take over 0.6 s, twice the 0.3 s waited below.
    ASSERT_GT(characters, 10u);
    seconds(0.3);
    // Moved far off on purpose, so a second placing would show. The position is read back before
    // any frame runs, which is why an exact comparison holds.
    at("/Player").setPosition({50, 0, 50});
    gm.LevelMsgInitializer();
    EXPECT_EQ(at("/Player").position(), glm::vec3(50, 0, 50));
    // Time for the whole text and a second to spare: 50 characters would get 4 s. A second typing
    // would add clicks beyond one per character.
    seconds(characters * 0.06 + 1);
    EXPECT_EQ(clicks(), static_cast<int>(characters));
    EXPECT_EQ(textAt("/Canvas/Hud/Briefing"), gm.textEnterd);
}

TEST_F(LevelStartPanelTest, ASecondSetUpAfterAnLmStartKeepsTheSkin) {
    startEngine();
    // Written under a first engine that is then dropped, so the write is done before load starts
    // the engine under test.
    store().setInt("bs1s", 1);
    engine_.reset();
    load(PlayMode::LM, 2);
    startFromRevealPanel();
    // Plain auto copies the colour, so a later change to the material cannot alter the value
    // compared at the end. It is read from the body and checked on the head, so both must wear the
    // same one.
    const auto skin = at("/Player/Body").getComponent<platform::MeshRenderer>()->materials[0].color;
    seconds(5);
    GameManager::instance.get()->LevelMsgInitializer();
    EXPECT_EQ(at("/Player/Body/Head").getComponent<platform::MeshRenderer>()->materials[0].color, skin);
}

struct LmControlsCase {
    int lmLevel;
    bool shown;
};
class PlayerControlsHandlingTest : public LevelStartPanelTest,
                                   public ::testing::WithParamInterface<LmControlsCase> {};

TEST_P(PlayerControlsHandlingTest, AFewLmLevelsStartWithoutTheRobotControls) {
    load(PlayMode::LM, GetParam().lmLevel);
    PlayerControlsHandling::instance.get()->falserbcontrols();
    EXPECT_EQ(at(robotSet).activeSelf(), GetParam().shown);
}

// Level 33 keeps its controls while 133 and 333 lose them, so the whole number decides and not its
// last digits.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerControlsHandlingTest,
                         ::testing::Values(LmControlsCase{63, false}, LmControlsCase{113, false},
                                           LmControlsCase{133, false}, LmControlsCase{333, false},
                                           LmControlsCase{2, true}, LmControlsCase{33, true}));

// The small control components on a scene of their own.
class ControlGroupsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Owner starts inactive so that a test can arrange the groups before its component wakes.
        // Its list has a null between two real entries, and the Car's component is given no fields
        // at all.
        scene("Groups", R"({"objects": [
          {"name": "Own"}, {"name": "A"}, {"name": "B"}, {"name": "Gone"},
          {"name": "Owner", "active": false, "components": [{"type": "PlayerOwnControls", "fields": {
              "playerControls": "/Own", "othercontrols": ["/A", null, "/B", "/Gone"]}}]},
          {"name": "Car", "components": [{"type": "carControlOnSc"}]},
          {"name": "Dialog"}, {"name": "Loading", "active": false},
          {"name": "Select", "components": [{"type": "PlayerSelection", "fields": {
              "dailPlayerSelection": "/Dialog", "loading": "/Loading"}}]}]})");
        start().loadSceneNow("Groups");
        frames(1);
    }
    SceneObject& at(const char* path) { return *engine().findPath(path); }
};

TEST_F(ControlGroupsTest, OwnControlsShowAndTheOthersHideWithEmptyEntriesSkipped) {
    // Destroyed, and a frame run, before Owner wakes, so the list already holds the dead entry
    // when it is walked.
    engine().destroy(at("/Gone")); // an entry whose object is gone reads as empty too
    frames(1);
    // Own starts active, so it is switched off first; otherwise the check below would pass with
    // nothing done.
    at("/Own").setActive(false);
    at("/Owner").setActive(true);
    frames(1);
    EXPECT_TRUE(at("/Own").activeSelf());
    EXPECT_FALSE(at("/A").activeSelf());
    EXPECT_FALSE(at("/B").activeSelf());
}

TEST_F(ControlGroupsTest, ACarControlWithoutItsGroupChangesNothingElse) {
    // Off and on again with a frame after each, so the component goes through both changes without
    // a group to act on.
    at("/Car").setActive(false);
    frames(1);
    at("/Car").setActive(true);
    frames(1);
    for (const char* other : {"/Own", "/A", "/B", "/Dialog"})
        EXPECT_TRUE(at(other).activeSelf()) << other;
    EXPECT_FALSE(at("/Loading").activeSelf());
}

TEST_F(ControlGroupsTest, PressingAPlayerClosesTheDialogAndShowsLoading) {
    // Called by its registered name with a boxed argument, not as a C++ method, so renaming the
    // operation breaks this at run time and not at compile time.
    at("/Select").getComponent<PlayerSelection>()->callOperation("PressPlayer", {platform::Value(3)});
    EXPECT_FALSE(at("/Dialog").activeSelf());
    EXPECT_TRUE(at("/Loading").activeSelf());
}

struct RankCase {
    int missionUnlock, tmUnlock;
    const char* badge;
};
class RankBadgeTest : public testing_support::EngineTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankBadgeTest, TheBadgeFollowsHowFarTheCampaignsAreUnlocked) {
    scene("Badges", R"({"objects": [
      {"name": "beg"}, {"name": "inter"}, {"name": "advnce"},
      {"name": "Rank", "active": false, "components": [{"type": "playerStateHandler", "fields": {
          "beg": "/beg", "inter": "/inter", "advnce": "/advnce"}}]}]})");
    start();
    // The counters are set while no Rank object exists yet; it loads inactive and is switched on
    // last, so its component wakes to the values of this case.
    Preferences::Instance().SetLevelMissionUnlock(GetParam().missionUnlock);
    Preferences::Instance().SetLevelMissionUnlockTM(GetParam().tmUnlock);
    engine().loadSceneNow("Badges");
    engine().findPath("/Rank")->setActive(true);
    // All three badges start active, so exactly one left on means the other two were hidden.
    for (const char* badge : {"beg", "inter", "advnce"})
        EXPECT_EQ(engine().findPath((std::string("/") + badge).c_str())->activeSelf(),
                  std::string(badge) == GetParam().badge)
            << badge;
}

// The larger counter decides, not the sum: 5 and 5 stay at beg, and 10 and 10 at inter. The cases
// sit on both sides of each step: 5 and 6 for inter, 10 and 11 for advnce. In the last one, 11
// wins over 3.
INSTANTIATE_TEST_SUITE_P(Counters, RankBadgeTest,
                         ::testing::Values(RankCase{0, 0, "beg"}, RankCase{5, 5, "beg"},
                                           RankCase{6, 0, "inter"}, RankCase{0, 6, "inter"},
                                           RankCase{10, 10, "inter"}, RankCase{11, 0, "advnce"},
                                           RankCase{3, 11, "advnce"}));

} // namespace
} // namespace avatar_controls_test
