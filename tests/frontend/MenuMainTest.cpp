// The main menu and its settings, and the showcase behind it.
#include "MenuFixture.h"

#include "frontend/CanvasMenu.h"
#include "frontend/LiveMenuHandler.h"
#include "platform/services/PathFollower.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace {

// Takes the main menu through its sound and sensitivity settings, links, coin video, exit dialog
// and the showcase that ends by showing Play. The tests use MenuTest directly: they open the scene
// over a store they may seed first, press buttons or call CanvasMenu, and read the store, the
// widgets and the event log. Reading the log empties it, so a bare clips() or drainEvents() is
// there to drop what came before.
const std::string MainPanel = "/Canvas/MainMenuPanel";
const std::string Sound = "/Canvas/SettingsPanel/Sound";

// Counts the button clicks alone, so another clip such as the showcase's flip does not change the
// total.
long clicks(const std::vector<std::string>& clips) {
    return std::count(clips.begin(), clips.end(), "ui_click");
}

TEST_F(MenuTest, FirstRunHasSoundOnAndTheDefaultSensitivity) {
    // Starts at 1, so the 0 expected below shows that opening the menu resets it and not merely
    // that it was never set.
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::FeetParticlesShown, 1); });
    const auto events = drainEvents();
    // An unset sound setting reads 0 and counts as on. The switch itself stores 1 for on and 2 for
    // off.
    EXPECT_EQ(Preferences::Instance().Sound(), 0);
    EXPECT_EQ(component<platform::Image>(Sound).sprite, "sound_on");
    EXPECT_TRUE(shown("/Music"));
    EXPECT_FLOAT_EQ(store().getFloat(PreferenceKeys::CameraSensitivity), 2.5f);
    EXPECT_FLOAT_EQ(component<platform::Slider>("/Canvas/SettingsPanel/Sensitivity").value(), 2.5f);
    EXPECT_EQ(store().getInt(PreferenceKeys::FeetParticlesShown), 0);
    EXPECT_TRUE(shown(MainPanel));
    EXPECT_EQ(textAt(MainPanel + "/Coins/CoinText"), "0");
    EXPECT_EQ(labels(events), std::vector<std::string>{"Main Menu"});
    EXPECT_TRUE(engine_->require<platform::AdMediation>().bannerShown());
    EXPECT_EQ(CanvasMenu::instance.get(), &component<CanvasMenu>("/Canvas"));
}

TEST_F(MenuTest, AStoredSensitivityIsShownAndOnlyZeroIsReplaced) {
    // Zero doubles as unset, so a stored 0 becomes 2.5, while 0.75 shows that a small value is
    // kept.
    for (const auto& [stored, expected] : {std::pair{0.0f, 2.5f}, {4.0f, 4.0f}, {0.75f, 0.75f}}) {
        SCOPED_TRACE(stored);
        openMenu([stored = stored](platform::PreferencesStore& s) {
            s.setFloat(PreferenceKeys::CameraSensitivity, stored);
            s.setInt(PreferenceKeys::Score, 1234);
        });
        EXPECT_FLOAT_EQ(store().getFloat(PreferenceKeys::CameraSensitivity), expected);
        EXPECT_FLOAT_EQ(component<platform::Slider>("/Canvas/SettingsPanel/Sensitivity").value(), expected);
        EXPECT_EQ(textAt(MainPanel + "/Coins/CoinText"), "1234");
        engine_.reset();
    }
}

TEST_F(MenuTest, MovingTheSliderStoresTheSensitivityAtOnce) {
    openMenu();
    press(MainPanel + "/Settings");
    frames(1);
    component<platform::Slider>("/Canvas/SettingsPanel/Sensitivity").setValue(4.25f);
    EXPECT_FLOAT_EQ(store().getFloat(PreferenceKeys::CameraSensitivity), 4.25f);
}

TEST_F(MenuTest, MainMenuButtonsClickWhateverTheSettingButTheButtonSoundHonoursIt) {
    for (const int setting : {1, 2}) {
        SCOPED_TRACE(setting);
        openMenu([setting](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Sound, setting); });
        CanvasMenu& menu = component<CanvasMenu>("/Canvas");
        clips();
        // Calls the handlers directly, since the exit dialog takes the main panel away and its
        // buttons could not all be pressed in a row.
        menu.BtnExit({});
        menu.BtnExitNo();
        menu.RateNow();
        menu.MoreGames();
        menu.BtnMainMenu();
        menu.BtnPlay({});
        EXPECT_EQ(clicks(clips()), 6);
        menu.BtnSound();
        menu.settingBtn();
        // These two follow the stored setting: 2 keeps both silent, 1 gives two clicks.
        EXPECT_EQ(clicks(clips()), setting == 2 ? 0 : 2);
        engine_.reset();
    }
}

TEST_F(MenuTest, SwitchingSoundOffClicksAndSwitchingItOnStaysSilent) {
    openMenu();
    press(MainPanel + "/Settings");
    frames(1);
    clips();
    press(Sound);
    // The click fits the setting before the press: going from on to off is heard, going from off
    // to on below is not.
    EXPECT_EQ(clicks(clips()), 1);
    EXPECT_EQ(store().getInt(PreferenceKeys::Sound), 2);
    EXPECT_EQ(component<platform::Image>(Sound).sprite, "sound_off");
    EXPECT_FALSE(shown("/Music"));
    frames(1);
    press(Sound);
    EXPECT_EQ(clicks(clips()), 0);
    EXPECT_EQ(store().getInt(PreferenceKeys::Sound), 1);
    EXPECT_EQ(component<platform::Image>(Sound).sprite, "sound_on");
    EXPECT_TRUE(shown("/Music"));
    // A later visit shows what was stored.
    press(Sound);
    // The store holds 2 by now, and the newly loaded scene must apply it to the sprite and the
    // music.
    reopenMenu();
    EXPECT_EQ(component<platform::Image>(Sound).sprite, "sound_off");
    EXPECT_FALSE(shown("/Music"));
}

TEST_F(MenuTest, AnUnknownSoundSettingLeavesTheSwitchAlone) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Sound, 7); });
    // 7 is none of the values 0, 1 and 2, so the call must neither rewrite the store nor touch the
    // sprite.
    component<CanvasMenu>("/Canvas").sound();
    EXPECT_EQ(store().getInt(PreferenceKeys::Sound), 7);
    EXPECT_EQ(component<platform::Image>(Sound).sprite, "sound_on"); // as the scene has it
}

TEST_F(MenuTest, TheLinksOpenTheirAddressesThroughTheDevice) {
    openMenu();
    drainEvents();
    press(MainPanel + "/Rate");
    press(MainPanel + "/MoreGames");
    std::vector<std::string> addresses;
    for (const auto& e : drainEvents())
        if (e["kind"] == "url") addresses.push_back(e["address"].get<std::string>());
    const CanvasMenu& menu = component<CanvasMenu>("/Canvas");
    EXPECT_EQ(addresses, (std::vector<std::string>{menu.rateUsLink, menu.moreGamesLink}));
    // With position 0, rfind can match only at the very start, so a result of 0 means that the
    // link begins with this prefix.
    EXPECT_EQ(menu.rateUsLink.rfind("https://", 0), 0u);
}

TEST_F(MenuTest, TheCoinVideoPaysOnlyWhenWatchedToTheEnd) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Score, 5); });
    platform::AdMediation& ads = engine_->require<platform::AdMediation>();
    seconds(1);
    press(MainPanel + "/FreeCoins");
    frames(1);
    ASSERT_TRUE(ads.showing());
    // Closing the video early leaves the 5 coins as they are; finishing the second one below adds
    // 1000 and makes 1005.
    ads.closeShown();
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::Score), 5);
    seconds(1);
    press(MainPanel + "/FreeCoins");
    frames(1);
    ads.finishShown();
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::Score), 1005);
    EXPECT_EQ(textAt(MainPanel + "/Coins/CoinText"), "1005");
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0); // the mode screen has not started yet
}

TEST_F(MenuTest, ExitAsksFirstAndYesQuits) {
    openMenu();
    press(MainPanel + "/Exit");
    frames(1);
    EXPECT_TRUE(shown("/Canvas/ExitDialog"));
    EXPECT_FALSE(shown(MainPanel));
    // No must bring back the panel that the dialog replaced, or the second press on Exit below
    // would throw.
    press("/Canvas/ExitDialog/No");
    EXPECT_TRUE(shown(MainPanel));
    EXPECT_FALSE(engine_->quitRequested());
    press(MainPanel + "/Exit");
    frames(1);
    press("/Canvas/ExitDialog/Yes");
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(MenuTest, ThePlayButtonShowsNineSecondsAfterTheShowStartsWithTheFlipSound) {
    openMenu();
    const LiveMenuHandler& show = component<LiveMenuHandler>(MainPanel);
    clips();
    // The flip is due at delay + 6.5 s and Play 2.5 s after it, which makes the nine seconds. Both
    // moments are checked from 0.1 s before to 0.1 s after, so an early or a late one fails.
    seconds(show.delay + 6.5 - 0.1);
    EXPECT_TRUE(clips().empty());
    EXPECT_FALSE(shown(MainPanel + "/Play"));
    seconds(0.2);
    EXPECT_EQ(clips(), std::vector<std::string>{"flip"});
    // The clock stands 0.1 s past the flip, so 2.3 s more lead to 0.1 s before Play is due.
    seconds(2.5 - 0.2);
    EXPECT_FALSE(shown(MainPanel + "/Play"));
    seconds(0.2);
    EXPECT_TRUE(shown(MainPanel + "/Play"));
    EXPECT_TRUE(at("/Showcase/ShowRobot").getComponent<platform::PathFollower>()->moving());
}

TEST_F(MenuTest, TheFlipIsSilentWithSoundOff) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Sound, 2); });
    clips();
    seconds(10);
    EXPECT_TRUE(clips().empty());
    // The setting silences the flip but must not hold up the show, so Play still appears.
    EXPECT_TRUE(shown(MainPanel + "/Play"));
}

TEST_F(MenuTest, LeavingTheMenuPutsTheShowcaseRobotBackWhereTheShowFoundIt) {
    openMenu();
    const glm::vec3 start = at("/Showcase/ShowRobot").position();
    seconds(13); // walking for a few seconds
    // Stops the test unless the robot has really moved, since its return to the start would prove
    // nothing otherwise.
    ASSERT_GT(glm::length(at("/Showcase/ShowRobot").position() - start), 1.0f);
    press(MainPanel + "/Play");
    frames(1);
    EXPECT_LT(glm::length(at("/Showcase/ShowRobot").position() - start), 1e-4f);
    EXPECT_FALSE(at("/Showcase/ShowRobot").getComponent<platform::PathFollower>()->moving());
    // Reads the button's own flag, because under a hidden parent shown() is false whatever the
    // button's state.
    EXPECT_FALSE(at(MainPanel + "/Play").activeSelf());
    EXPECT_TRUE(shown("/Robots/SelectionCamera"));
    // Back in the menu the show starts over, with the garage camera off again.
    press("/Canvas/RobotSelectionPanel/Back");
    frames(1);
    EXPECT_FALSE(shown("/Robots/SelectionCamera"));
    EXPECT_FALSE(shown(MainPanel + "/Play"));
    // Long enough for the whole show to run again, so Play must come back without a call to
    // showPlay().
    seconds(10);
    EXPECT_TRUE(shown(MainPanel + "/Play"));
}

} // namespace
