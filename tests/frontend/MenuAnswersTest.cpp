// The menu as a player meets it: the showcase gives way to the first key, click or tap; every coin and
// gem count shows the balance in the store after each kind of change; a purchase that cannot be paid says
// so; the garage opens on the robot in use.
#include "MenuFixture.h"

#include "frontend/RobotSelection.h"
#include "frontend/SkinScreen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdMediation.h"
#include "platform/services/PathFollower.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"

namespace menu_answers_test {

// Plays through the menu by presses and elapsed time, then holds what the screen shows against the
// store. Several tests are tables: a case carries the steps that differ, and the loop opens a
// fresh menu, runs them, makes the common checks and drops the engine. The balance test leans on
// the fixture's list of count labels, each tied to its panel and currency. The showcase tests
// depend on timing, since without input Play appears between 9.3 and 9.7 seconds after the menu
// opens.
const std::string MainPanel = "/Canvas/MainMenuPanel";
const std::string Garage = "/Canvas/RobotSelectionPanel";
const std::string Modes = "/Canvas/ModeSelectionPanel";

class MenuAnswersTest : public MenuTest {
  protected:
    // Every coin and gem count of the menu, each with the panel that shows it.
    struct Count {
        std::string panel, text;
        Currency currency;
    };
    // The list has twelve labels: one on the main menu, one in the garage, two on the mode screen,
    // four on the level and mission screens and four on the skin panels. Only the mode screen's
    // second label counts gems. A label added to the menu is checked only once it is listed here.
    std::vector<Count> counts() const {
        std::vector<Count> out = {{MainPanel, MainPanel + "/Coins/CoinText", Currency::Coins},
                                  {Garage, Garage + "/Coins/Cash", Currency::Coins},
                                  {Modes, Modes + "/Coins/Cash", Currency::Coins},
                                  {Modes, Modes + "/Gems/Count", Currency::Gems}};
        for (const char* screen :
             {"LevelSelection", "MissionSelection", "MissionSelectionLM", "MissionSelectionTM"})
            out.push_back({std::string("/Canvas/") + screen, std::string("/Canvas/") + screen + "/Coins/Cash",
                           Currency::Coins});
        for (int robot = 0; robot < 4; ++robot) {
            const std::string p = "/Canvas/SkinPanel" + std::to_string(robot);
            out.push_back({p, p + "/Coins/Amount", Currency::Coins});
        }
        return out;
    }
    std::string balance(Currency c) {
        return std::to_string(
            store().getInt(c == Currency::Coins ? PreferenceKeys::Score : PreferenceKeys::TotalGems));
    }
    // The counts on screen now match the store, and so does every other count once its panel shows.
    void expectEveryCountIsTheBalance() {
        frames(1);
        // The first pass touches no panel. Opening a panel may refresh its label, which would hide
        // a count that had gone stale while on screen.
        for (const Count& c : counts())
            if (shown(c.text)) {
                EXPECT_EQ(textAt(c.text), balance(c.currency)) << c.text << " as shown";
            }
        for (const Count& c : counts()) {
            platform::SceneObject& panel = at(c.panel);
            // The earlier state is put back after the check, so that panels opened here do not
            // stay open over the player's screen.
            const bool was = panel.activeSelf();
            panel.setActive(true);
            frames(1);
            EXPECT_EQ(textAt(c.text), balance(c.currency)) << c.text << " when its panel opens";
            panel.setActive(was);
        }
        frames(1);
    }
    // Play being visible is the sign that the showcase is over.
    bool playShown() { return shown(MainPanel + "/Play"); }
};

TEST_F(MenuAnswersTest, AnyKeyClickOrTapEndsTheShowcaseWithPlayShownOnEveryShowingOfTheMenu) {
    struct Case {
        const char* what;
        double after; // seconds into the show: before it starts, walking to the flip, after the flip
        std::function<void()> act, undo;
        // Set for input that does two things at once: it ends the show and also presses the button
        // that has just appeared.
        bool pressesPlay = false;
    };
    // Looks up the current input system on each call and not once in advance, because the lambda
    // is made before any menu is open and each case has an engine of its own.
    auto pad = [](bool held) { platform::InputSystem::current()->state().setGamepadButton(0, 3, held); };
    const std::vector<Case> cases = {
        {"a key", 0.1, [] { platform::Input::pressKey("A"); }, [] { platform::Input::releaseKey("A"); }},
        {"Return", 3.0, [] { platform::Input::pressKey("Return"); },
         [] { platform::Input::releaseKey("Return"); }, true},
        {"a gamepad button", 8.5, [pad] { pad(true); }, [pad] { pad(false); }},
        {"a click away from any button", 0.1,
         [] {
             platform::Input::setTouch(0, {900, 500}, platform::TouchPhase::Began);
         },
         [] {
             platform::Input::setTouch(0, {900, 500}, platform::TouchPhase::Ended);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openMenu();
        // The first showing is the menu's opening, the second the return from the garage.
        for (int showing = 0; showing < 2; ++showing) {
            // The longest wait, 8.5 seconds, still ends before the show would finish by itself, so
            // the Play button seen afterwards is owed to the input.
            seconds(c.after);
            ASSERT_FALSE(playShown());
            c.act();
            // A single frame with the input held must be enough; it is released right after.
            frames(1);
            c.undo();
            if (c.pressesPlay) {
                // Return presses the first button, which is now Play: the player is on the way in.
                EXPECT_TRUE(shown(Garage)) << "showing " << showing;
                press(Garage + "/Back");
                frames(2);
                ASSERT_FALSE(playShown());
                // Ten seconds outlast the whole show, so Play must be back without help.
                seconds(10);
                ASSERT_TRUE(playShown());
                // Going back to the menu has already covered a second showing, so only the inner
                // loop ends here and the engine is still dropped below.
                break;
            }
            EXPECT_TRUE(playShown()) << "showing " << showing;
            // Cutting the show short must still leave its closing scene: the sparks are on and the
            // robot is moving along its path.
            EXPECT_TRUE(shown("/Showcase/Sparks"));
            frames(2);
            EXPECT_TRUE(at("/Showcase/ShowRobot").getComponent<platform::PathFollower>()->moving());
            // The show does not run on behind: Play stays and no flip plays later.
            clips();
            // The clips played so far were thrown away just before. The wait runs past the normal
            // end of the show, so a flip still pending would leave a clip in the list.
            seconds(10);
            EXPECT_TRUE(playShown());
            EXPECT_TRUE(clips().empty());
            // Out to the garage and back: the show runs again, and again gives way.
            press(MainPanel + "/Play");
            frames(1);
            press(Garage + "/Back");
            frames(2);
        }
        engine_.reset();
    }
}

TEST_F(MenuAnswersTest, WithoutInputTheShowcaseKeepsItsTiming) {
    openMenu();
    // The two waits bracket the moment: Play is still hidden at 9.3 seconds and must be visible by
    // 9.7.
    seconds(9.3);
    EXPECT_FALSE(playShown());
    seconds(0.4);
    EXPECT_TRUE(playShown());
}

TEST_F(MenuAnswersTest, EveryCountFollowsTheBalanceAfterEachKindOfChange) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // Full balances, not differences, so the currency that should stay untouched is checked as
        // well.
        int coins, gems; // the balances after it
    };
    // Expected values are written as the start with the price taken off or the reward added. From
    // 3000 coins and 900 gems, the robot leaves 1000 coins, the skin 2700, the mode 400 gems, and
    // the video brings the coins to 4000.
    const std::vector<Case> cases = {
        {"a robot bought",
         [this] {
             openGarage();
             press(Garage + "/Next");
             press(Garage + "/Buy");
             frames(1);
             press(Garage + "/BuyDialog/Yes");
         },
         3000 - 2000, 900},
        {"a skin bought",
         [this] {
             openGarage();
             press(Garage + "/SkinEntry/Customise");
             frames(1);
             press("/Canvas/SkinPanel0/Next");
             press("/Canvas/SkinPanel0/Buy1");
         },
         3000 - 300, 900},
        {"a mode bought with gems",
         [this] {
             openModeScreen();
             press(Modes + "/Entries/RobotWarLock/Buy");
         },
         3000, 900 - 500},
        {"a coin video watched",
         [this] {
             seconds(1);
             press(MainPanel + "/FreeCoins");
             frames(1);
             // The test ends the shown ad itself, and the reward is expected after that.
             engine_->require<platform::AdMediation>().finishShown();
         },
         3000 + 1000, 900},
        {"the store written from outside", [this] { store().setInt(PreferenceKeys::TotalGems, 7); }, 3000, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openMenu([](platform::PreferencesStore& s) {
            s.setInt(PreferenceKeys::Score, 3000);
            s.setInt(PreferenceKeys::TotalGems, 900);
        });
        c.change();
        frames(1);
        // Confirms first that the change reached the store. Otherwise the labels could agree with
        // a balance that had never moved.
        ASSERT_EQ(store().getInt(PreferenceKeys::Score), c.coins);
        ASSERT_EQ(store().getInt(PreferenceKeys::TotalGems), c.gems);
        expectEveryCountIsTheBalance();
        // And back on the main menu.
        for (const Count& k : counts())
            at(k.panel).setActive(false);
        // The main panel was closed along with the others, so this opens it anew, and its label is
        // compared with the case's own figure.
        at(MainPanel).setActive(true);
        frames(1);
        EXPECT_EQ(textAt(MainPanel + "/Coins/CoinText"), std::to_string(c.coins));
        engine_.reset();
    }
}

TEST_F(MenuAnswersTest, EveryBuyWithoutTheMoneySaysSoAndTakesNothing) {
    struct Case {
        const char* what;
        std::function<void()> buy;
        // Where the notice must appear and what it must say: the title names the currency that is
        // lacking.
        std::string panel, title;
    };
    const std::vector<Case> cases = {
        {"a robot",
         [this] {
             openGarage();
             press(Garage + "/Next");
             // A second Next is needed because robot 1 is owned in this test and offers no Buy
             // button; robot 2 does.
             press(Garage + "/Next");
             press(Garage + "/Buy");
             frames(1);
             press(Garage + "/BuyDialog/Yes");
         },
         Garage + "/InsufficientPanel", "Not enough coins"},
        {"a skin",
         [this] {
             openGarage();
             press(Garage + "/SkinEntry/Customise");
             frames(1);
             // The panel opens on the first skin, and one Next leads to the skin bought with Buy1.
             // The next case presses Next twice and uses Buy2.
             press("/Canvas/SkinPanel0/Next");
             press("/Canvas/SkinPanel0/Buy1");
         },
         "/Canvas/SkinPanel0/InsufficientPanel", "Not enough coins"},
        {"the second skin of another robot",
         [this] {
             openGarage();
             press(Garage + "/Next");
             press(Garage + "/SkinEntry/Customise");
             frames(1);
             press("/Canvas/SkinPanel1/Next");
             press("/Canvas/SkinPanel1/Next");
             press("/Canvas/SkinPanel1/Buy2");
         },
         "/Canvas/SkinPanel1/InsufficientPanel", "Not enough coins"},
        {"Deer Run",
         [this] {
             openModeScreen();
             press(Modes + "/Entries/DeerRunLock/Buy");
         },
         Modes + "/NotEnoughGems", "Not enough gems"},
        {"Robot War",
         [this] {
             openModeScreen();
             press(Modes + "/Entries/RobotWarLock/Buy");
         },
         Modes + "/NotEnoughGems", "Not enough gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openMenu([](platform::PreferencesStore& s) {
            // Too little for each purchase in the table, yet above zero, so that coins or gems
            // wrongly taken would show in the balance.
            s.setInt(PreferenceKeys::Score, 20);
            s.setInt(PreferenceKeys::TotalGems, 4);
            s.setInt(PreferenceKeys::robotOwned(1), 1); // its skins may be bought
        });
        c.buy();
        frames(1);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_EQ(textAt(c.panel + "/Box/Title"), c.title);
        EXPECT_EQ(store().getInt(PreferenceKeys::Score), 20);
        EXPECT_EQ(store().getInt(PreferenceKeys::TotalGems), 4);
        // OK takes the notice away and the screen beneath is there again.
        press(c.panel + "/Ok");
        // The frame lets the notice close before it is checked.
        frames(1);
        EXPECT_FALSE(shown(c.panel));
        engine_.reset();
    }
}

TEST_F(MenuAnswersTest, TheGarageOpensOnTheRobotInUseSoSelectKeepsIt) {
    // Robot 2 is both owned and in use. CarId alone would not do, since a stored robot that is not
    // owned is passed over for the first.
    openMenu([](platform::PreferencesStore& s) {
        s.setInt(PreferenceKeys::Score, 20000);
        s.setInt(PreferenceKeys::robotOwned(2), 2);
        s.setInt(PreferenceKeys::CarId, 2);
    });
    openGarage();
    EXPECT_EQ(component<RobotSelection>(Garage).count, 2);
    EXPECT_TRUE(shown("/Robots/Robot2"));
    EXPECT_FALSE(shown("/Robots/Robot0"));
    // Pressed without browsing: had the garage opened on robot 0, this would overwrite the stored
    // 2.
    press(Garage + "/Select");
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::CarId), 2);

    // A robot bought and chosen is the one the next visit opens on, after Back and after a new load.
    press(Modes + "/Back");
    frames(1);
    // One step on from robot 2 is robot 3, which the 20000 coins can pay for.
    press(Garage + "/Next");
    press(Garage + "/Buy");
    frames(1);
    press(Garage + "/BuyDialog/Yes");
    press(Garage + "/Select");
    frames(1);
    ASSERT_EQ(store().getInt(PreferenceKeys::CarId), 3);
    press(Modes + "/Back");
    frames(1);
    // Leaves the garage while robot 2 is on view, so that opening on 3 next time proves it follows
    // the stored choice and not the last robot looked at.
    press(Garage + "/Previous");
    press(Garage + "/Back");
    frames(1);
    // The showcase has started again and hides Play, so it is ended before Play is pressed.
    component<LiveMenuHandler>(MainPanel).showPlay();
    press(MainPanel + "/Play");
    frames(1);
    EXPECT_EQ(component<RobotSelection>(Garage).count, 3);
    // After a new load the position can only come from the store.
    reopenMenu();
    openGarage();
    EXPECT_EQ(component<RobotSelection>(Garage).count, 3);
    press(Garage + "/Select");
    EXPECT_EQ(store().getInt(PreferenceKeys::CarId), 3);
}

TEST_F(MenuAnswersTest, AStoredRobotNotOwnedOpensOnTheFirst) {
    // Robot 4 is stored as in use but its ownership key is missing, so the garage falls back to
    // robot 0. That one is owned from the start, which is why Select is offered.
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::CarId, 4); });
    openGarage();
    EXPECT_EQ(component<RobotSelection>(Garage).count, 0);
    EXPECT_TRUE(shown(Garage + "/Select"));
}

} // namespace menu_answers_test
