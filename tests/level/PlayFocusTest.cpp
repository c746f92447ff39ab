// Keys and the gamepad on the play scene's panels: the focus frame of the menus works on every panel that
// waits for the player, Return presses, Escape backs out, and no key both presses a panel's button and acts
// in play. Also the Controls screen, and what locked powers say.
#include "GameplayFixture.h"

#include "level/PlayMode.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/MenuFocus.h"
#include "platform/weapons/WeaponLauncher.h"

#include <algorithm>
#include <functional>
#include <set>

namespace play_focus_test {
namespace {

using platform::Input;

class PlayFocusTest : public GameplayTest {
  protected:
    platform::MenuFocus& focus() { return *at("/Canvas").getComponent<platform::MenuFocus>(); }
    void key(const char* input) {
        Input::press(input);
        frames(1);
        Input::release(input);
        frames(1);
    }
    void physicalKey(const char* name) {
        Input::pressKey(name);
        frames(1);
        Input::releaseKey(name);
        frames(1);
    }
    std::string focused() {
        platform::SceneObject* o = focus().focused().get();
        return o ? o->path() : "";
    }
    std::set<std::string> focusable() {
        std::set<std::string> out;
        for (const auto& ref : focus().focusable())
            out.insert(ref.get()->path());
        return out;
    }
    bool shown(const std::string& path) { return at(path.c_str()).activeInHierarchy(); }
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        at(path.c_str()).getComponent<platform::Button>()->tap();
        frames(1);
    }
    // A mission level past its briefing: the Start pressed.
    GameManager& inPlay(int level = 1) {
        GameManager& gm = play(PlayMode::Mission, level);
        frames(2);
        closeCard();
        if (shown("/Canvas/Hud/Start")) tap("/Canvas/Hud/Start");
        dismissNotices();
        return gm;
    }
    void closeCard() {
        if (shown("/Canvas/StoryPanels/Common")) tap("/Canvas/StoryPanels/Common/Ok");
    }
    void dismissNotices() {
        if (shown("/Canvas/Hud/PowerNotices/Background")) tap("/Canvas/Hud/PowerNotices/Background");
        frames(1);
    }
};

// Each panel: how it is shown, the buttons the focus reaches on it (all of them, nothing of the HUD
// behind), what Return on the first focus does and what Escape does.
TEST_F(PlayFocusTest, EveryWaitingPanelTakesTheFocusReturnPressesAndEscapeBacksOut) {
    const std::string c = "/Canvas";
    struct Case {
        const char* name;
        std::function<void()> show;
        std::vector<std::string> buttons; // what the focus may reach (a subset check: these and no HUD button)
        std::function<bool()> afterEscape; // true when Escape backed out as it should
    };
    auto panelGone = [&](std::string p) { return [this, p] { return !shown(p); }; };
    const Case cases[] = {
        {"pause", [&] { inPlay(); tap(c + "/Hud/Pause"); },
         {c + "/PausePanel/Resume", c + "/PausePanel/Settings", c + "/PausePanel/Replay", c + "/PausePanel/MainMenu",
          c + "/PausePanel/Powers/RobotMissile", c + "/PausePanel/Powers/RobotFoot", c + "/PausePanel/Powers/CarMissile",
          c + "/PausePanel/Powers/DeerHead", c + "/PausePanel/Powers/DeerJump", c + "/PausePanel/Powers/DeerMissile"},
         [&] { return !shown(c + "/PausePanel") && shown(c + "/Hud") && platform::Time::scale() == 1; }},
        {"settings", [&] { inPlay(); tap(c + "/Hud/Pause"); tap(c + "/PausePanel/Settings"); },
         {c + "/SettingsPanel/Easy", c + "/SettingsPanel/Normal", c + "/SettingsPanel/Hard",
          c + "/SettingsPanel/Steering", c + "/SettingsPanel/Arrows", // Tilt is hidden: no accelerometer here
          c + "/SettingsPanel/Controls", c + "/SettingsPanel/Back"},
         [&] { return !shown(c + "/SettingsPanel") && shown(c + "/PausePanel"); }},
        {"level failed", [&] { inPlay().GameOver(); seconds(3); },
         {c + "/GameOverPanel/Replay", c + "/GameOverPanel/MainMenu"},
         [&] { return shown(c + "/GameOverPanel"); }}, // nothing to back out to: it stays
        {"level complete", [&] { inPlay().LevelComplete(); seconds(3); },
         {c + "/LevelCompletePanel/Next/Next", c + "/LevelCompletePanel/Replay", c + "/LevelCompletePanel/MainMenu",
          c + "/LevelCompletePanel/MoreGames", c + "/LevelCompletePanel/RateGame"},
         [&] { return shown(c + "/LevelCompletePanel"); }},
        {"briefing's Start", [&] { play(PlayMode::Mission, 1); frames(2); },
         {c + "/Hud/Start"},
         [&] { return shown(c + "/PausePanel"); }}, // Escape pauses where there is no way back
        {"story card", [&] { inPlay(); at("/Canvas/StoryPanels/Common").setActive(true); frames(1); },
         {c + "/StoryPanels/Common/Ok"}, panelGone(c + "/StoryPanels/Common")},
        {"giver briefing", [&] { play(PlayMode::Free, 1); frames(2); tap(c + "/Hud/Start");
                                 at("/Canvas/GiverBriefing").setActive(true); frames(1); },
         {c + "/GiverBriefing/Accept", c + "/GiverBriefing/Skip"}, panelGone(c + "/GiverBriefing")},
        {"offer panel", [&] { play(PlayMode::Free, 1); frames(2); tap(c + "/Hud/Start");
                              at("/Player").setPosition(at("/FreeMode/Spots/Deer0").position()); frames(5); },
         {c + "/DeerOffer/Tier1", c + "/DeerOffer/Tier2", c + "/DeerOffer/Tier3", c + "/DeerOffer/Tier4",
          c + "/DeerOffer/Tier5"},
         [&] { return shown(c + "/DeerOffer"); }}, // stepping off the pad passes it
        {"power notice", [&] { play(PlayMode::Mission, 2); frames(2); closeCard(); tap(c + "/Hud/Start"); },
         {c + "/Hud/PowerNotices/Notice1"}, // the notice lies over the middle of its background
         panelGone(c + "/Hud/PowerNotices/Notice1")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine_.reset();
        k.show();
        const std::set<std::string> reach = focusable();
        ASSERT_FALSE(reach.empty());
        for (const std::string& b : reach)
            EXPECT_TRUE(std::find(k.buttons.begin(), k.buttons.end(), b) != k.buttons.end()) << b << " took the focus";
        for (const std::string& b : k.buttons)
            EXPECT_TRUE(reach.count(b)) << b << " cannot take the focus";
        // The first key shows the frame; the next ones walk every reachable button.
        key("MenuDown");
        EXPECT_TRUE(shown("/Canvas/FocusFrame"));
        std::set<std::string> visited{focused()};
        for (const char* way : {"MenuDown", "MenuRight", "MenuLeft", "MenuUp", "MenuRight"})
            for (int i = 0; i < 7 && visited.size() < reach.size(); ++i) {
                key(way);
                visited.insert(focused());
            }
        EXPECT_EQ(visited, reach) << "the arrows do not reach every button";
        physicalKey("Escape");
        EXPECT_TRUE(k.afterEscape());
    }
}

TEST_F(PlayFocusTest, ReturnPressesTheFocusedButtonOfEachPanel) {
    // The briefing's Start: Return starts the level, and fires nothing.
    GameManager& gm = play(PlayMode::Mission, 1);
    frames(2);
    physicalKey("Return");
    EXPECT_TRUE(gm.gameStart);
    EXPECT_FALSE(shown("/Canvas/Hud/Start"));
    frames(30);
    EXPECT_EQ(at("/Player/Minigun").getComponent<platform::WeaponLauncher>()->shots(), 0);
    // The first level's power notice: Return taps it away.
    ASSERT_TRUE(shown("/Canvas/Hud/PowerNotices/Notice0"));
    physicalKey("Return");
    EXPECT_FALSE(shown("/Canvas/Hud/PowerNotices/Notice0"));
    EXPECT_FALSE(shown("/Canvas/Hud/PowerNotices/Background"));
    // Escape in play pauses; down to Settings, Return opens it, then its Controls screen.
    physicalKey("Escape");
    ASSERT_TRUE(shown("/Canvas/PausePanel"));
    key("MenuDown");
    EXPECT_EQ(focused(), "/Canvas/PausePanel/Resume");
    key("MenuDown");
    EXPECT_EQ(focused(), "/Canvas/PausePanel/Settings");
    physicalKey("Return");
    EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
    while (focused() != "/Canvas/SettingsPanel/Controls") {
        const std::string before = focused();
        key("MenuDown");
        ASSERT_NE(focused(), before) << "Controls cannot be reached";
    }
    physicalKey("Return");
    EXPECT_TRUE(shown("/Canvas/ControlsPanel"));
    // Escape steps back one screen at a time, then resumes.
    physicalKey("Escape");
    EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
    EXPECT_FALSE(shown("/Canvas/ControlsPanel"));
    physicalKey("Escape");
    EXPECT_TRUE(shown("/Canvas/PausePanel"));
    physicalKey("P"); // the pause key backs out as Escape does
    EXPECT_FALSE(shown("/Canvas/PausePanel"));
    EXPECT_TRUE(shown("/Canvas/Hud"));
    frames(3);
    EXPECT_FALSE(shown("/Canvas/PausePanel")) << "one key press both resumed and paused again";
}

TEST_F(PlayFocusTest, TheLevelStartPanelAndTheRevealPanelStartByKeys) {
    play(PlayMode::Free, 1); // the fixture presses Play: go again behind the panel
    engine_.reset();
    startEngine();
    Preferences::Instance().SetMode(PlayMode::Free);
    engine_->loadSceneNow("GamePlay");
    frames(2);
    ASSERT_TRUE(shown("/Canvas/LevelStartPanel"));
    EXPECT_EQ(focusable(), std::set<std::string>{"/Canvas/LevelStartPanel/Play"});
    physicalKey("Return");
    EXPECT_FALSE(shown("/Canvas/LevelStartPanel"));
    EXPECT_EQ(platform::Time::scale(), 1);

    engine_.reset();
    startEngine();
    Preferences::Instance().SetMode(PlayMode::LM);
    Preferences::Instance().SetLevelMissionLM(1);
    engine_->loadSceneNow("GamePlay");
    frames(1);
    seconds(3);
    ASSERT_TRUE(shown("/Canvas/StoryPanels/LM/P1/Ok"));
    EXPECT_EQ(focusable(), (std::set<std::string>{"/Canvas/StoryPanels/LM/P1/Ok", "/Canvas/StoryPanels/LM/P1/Ok1"}));
    physicalKey("Escape"); // Skip
    EXPECT_FALSE(shown("/Canvas/StoryPanels/LM"));
    EXPECT_TRUE(shown("/Canvas/Hud"));
}

TEST_F(PlayFocusTest, InPlayTheArrowsMoveTheAvatarAndNoFrameShows) {
    inPlay();
    EXPECT_TRUE(focusable().empty());
    Input::pressKey("Up");
    frames(2);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 1.0f);
    EXPECT_FALSE(shown("/Canvas/FocusFrame"));
    Input::releaseKey("Up");
    // Return is the panels' key alone: it holds no weapon.
    Input::pressKey("Return");
    frames(20);
    EXPECT_FALSE(Input::button("Fire4"));
    EXPECT_EQ(at("/Player/Minigun").getComponent<platform::WeaponLauncher>()->shots(), 0);
    Input::releaseKey("Return");
    // F still does.
    Input::pressKey("F");
    frames(20);
    EXPECT_GT(at("/Player/Minigun").getComponent<platform::WeaponLauncher>()->shots(), 0);
    Input::releaseKey("F");
}

TEST_F(PlayFocusTest, WhileAPanelHasTheKeysNothingReachesPlay) {
    inPlay();
    at("/Canvas/StoryPanels/Common").setActive(true);
    frames(1);
    key("MenuDown"); // the keys are on the card now
    Input::pressKey("F");
    Input::pressKey("Up");
    frames(20);
    EXPECT_EQ(at("/Player/Minigun").getComponent<platform::WeaponLauncher>()->shots(), 0);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 0.0f) << "the arrow both moved the focus and the avatar";
    Input::releaseKey("F");
    Input::releaseKey("Up");
    physicalKey("Return"); // the card's OK
    EXPECT_FALSE(shown("/Canvas/StoryPanels/Common"));
    frames(1);
    Input::pressKey("F");
    frames(20);
    EXPECT_GT(at("/Player/Minigun").getComponent<platform::WeaponLauncher>()->shots(), 0) << "play has the keys again";
    Input::releaseKey("F");
}

// A locked power's key and its face tell when it unlocks; an earned power's button takes its place.
TEST_F(PlayFocusTest, ALockedPowerSaysWhenItUnlocks) {
    const std::string powers = "/Canvas/Hud/RobotControls/Powers";
    inPlay(1);
    EXPECT_TRUE(shown(powers + "/Robot5Lock"));
    EXPECT_FALSE(shown(powers + "/Robot5"));
    physicalKey("J"); // Fire1: the robot's fire
    EXPECT_TRUE(shown("/Canvas/Hud/SecondMessage"));
    EXPECT_EQ(textAt("/Canvas/Hud/SecondMessage/Text"), "Fire: unlocks at mission 2");
    tap(powers + "/Robot0Lock");
    EXPECT_EQ(textAt("/Canvas/Hud/SecondMessage/Text"), "Stomp: unlocks at mission 3");
    // Mission 3 earns the fire and the stomp: their buttons stand where the faces were.
    engine_.reset();
    inPlay(3);
    for (const char* p : {"/Robot5", "/Robot0"}) {
        EXPECT_TRUE(shown(powers + p)) << p;
        EXPECT_FALSE(shown(powers + p + "Lock")) << p;
    }
    EXPECT_TRUE(shown(powers + "/Robot3Lock")); // the kick waits for mission 9
    // A locked badge of the pause panel's overview says it too, in place of what the power does.
    tap("/Canvas/Hud/Pause");
    tap("/Canvas/PausePanel/Powers/RobotFoot");
    EXPECT_TRUE(shown("/Canvas/PausePanel/Powers/RobotFootLocked"));
    EXPECT_FALSE(shown("/Canvas/PausePanel/Powers/RobotFootDetail"));
    EXPECT_EQ(textAt("/Canvas/PausePanel/Powers/RobotFootLocked"), "Kick: unlocks at mission 9");
    tap("/Canvas/PausePanel/Powers/RobotMissile");
    EXPECT_TRUE(shown("/Canvas/PausePanel/Powers/RobotMissileDetail"));
    EXPECT_FALSE(shown("/Canvas/PausePanel/Powers/RobotFootLocked"));
}

// The ad shown in a window lies on a canvas of its own, over the level's panels: the keys reach its Close.
TEST_F(PlayFocusTest, TheKeysCloseAnAdShownOverThePanels) {
    GameManager& gm = inPlay();
    platform::SceneObject* ad = engine_->instantiate({"AdPanel"}, {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(ad);
    gm.LevelComplete();
    seconds(3);
    auto& ads = engine_->require<platform::AdMediation>();
    if (!ads.showing()) {
        ads.loadInterstitial();
        seconds(1);
        ads.showInterstitial(4);
        frames(2);
    }
    ASSERT_TRUE(shown("/AdPanel/Panel"));
    EXPECT_EQ(focused(), "/AdPanel/Panel/Close");
    physicalKey("Return");
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(shown("/AdPanel/Panel"));
    EXPECT_TRUE(focusable().count("/Canvas/LevelCompletePanel/Replay"));
}

TEST_F(PlayFocusTest, TheControlsScreenShowsOneFormAtATime) {
    inPlay();
    tap("/Canvas/Hud/Pause");
    tap("/Canvas/PausePanel/Settings");
    tap("/Canvas/SettingsPanel/Controls");
    const std::string p = "/Canvas/ControlsPanel";
    EXPECT_TRUE(shown(p + "/Robot"));
    EXPECT_FALSE(shown(p + "/Car"));
    tap(p + "/DeerTab");
    EXPECT_TRUE(shown(p + "/Deer"));
    EXPECT_FALSE(shown(p + "/Robot"));
    tap(p + "/Back");
    EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
}

} // namespace
} // namespace play_focus_test
