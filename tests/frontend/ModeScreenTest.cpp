// The mode screen: its entries, the mode lock, the gem purchases and the double reward.
#include "MenuFixture.h"

#include "frontend/ModeSelection.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace {

// Works the mode screen as a player does: preferences are seeded in the function given to
// openMenu, openModeScreen brings up the panel, and press uses its controls. Results are read from
// the preferences store, from which objects are shown or reachable, and from the recorded sounds
// and labels. Loops over several cases drop the engine after each one, so no case sees the menu
// state of the case before. The paths below build on this panel's path, so moving the panel in the
// scene means changing this one string.
const std::string Modes = "/Canvas/ModeSelectionPanel";
const std::string Entries = Modes + "/Entries";
const std::string RobotWarLock = Entries + "/RobotWarLock";
const std::string DeerRunLock = Entries + "/DeerRunLock";

class ModeScreenTest : public MenuTest {};

TEST_F(ModeScreenTest, FirstRunKeepsEveryCoverAndClearsAnEarlierDoubleReward) {
    openMenu([](platform::PreferencesStore& s) {
        // Seeded as 1 so that the 0 read below proves a reset and not just a key that was never
        // written.
        s.setInt(PreferenceKeys::DoubleReward, 1);
        s.setInt(PreferenceKeys::TotalGems, 42);
        s.setInt(PreferenceKeys::Score, 900);
    });
    openModeScreen();
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0);
    // The bar reads 1 although no mission progress was seeded.
    EXPECT_FLOAT_EQ(component<platform::Slider>(RobotWarLock + "/Progress").value(), 1.0f);
    EXPECT_TRUE(shown(RobotWarLock));
    EXPECT_TRUE(shown(DeerRunLock));
    EXPECT_EQ(textAt(Modes + "/Gems/Count"), "42");
    EXPECT_EQ(textAt(Modes + "/Coins/Cash"), "900");
    // Covered entries take no touch; the open ones and the buy controls do.
    EXPECT_FALSE(reachable(Entries + "/RobotWar"));
    EXPECT_FALSE(reachable(Entries + "/DeerRun"));
    for (const char* open : {"/Story", "/Missions", "/Free"})
        EXPECT_TRUE(reachable(Entries + open)) << open;
    EXPECT_TRUE(reachable(RobotWarLock + "/Buy"));
    EXPECT_TRUE(reachable(DeerRunLock + "/Buy"));
}

TEST_F(ModeScreenTest, MissionProgressPastTenOpensTheModeLock) {
    struct Case {
        int sliderPref, missionUnlock;
        bool lockShown;
    };
    // Either count opens the lock by itself once it is above ten. 10 with 10 stays locked, so the
    // counts are not added together and ten is not enough; 11 with 0 and 0 with 11 both open it.
    for (const Case c : {Case{10, 10, true}, Case{11, 0, false}, Case{0, 11, false}, Case{11, 11, false}}) {
        SCOPED_TRACE(testing::Message() << c.sliderPref << " " << c.missionUnlock);
        openMenu([c](platform::PreferencesStore& s) {
            s.setInt(PreferenceKeys::SliderPref, c.sliderPref);
            s.setInt(PreferenceKeys::LevelUnlockMission, c.missionUnlock);
        });
        openModeScreen();
        EXPECT_EQ(shown(RobotWarLock), c.lockShown);
        EXPECT_EQ(reachable(Entries + "/RobotWar"), !c.lockShown);
        engine_.reset();
    }
}

TEST_F(ModeScreenTest, GemPurchasesTakeThePriceOnceAndTheirCoverGoes) {
    struct Case {
        const char* cover;
        int gems;
        const char* flag;
        bool bought;
    };
    // Each price is tried exactly and one gem short: 300 for DeerRunLock and 500 for RobotWarLock.
    // Paying exactly leaves 0 gems, while a refused purchase leaves 299 or 499 untouched.
    for (const Case c : {Case{"/DeerRunLock", 300, PreferenceKeys::ThirdMode, true},
                         Case{"/DeerRunLock", 299, PreferenceKeys::ThirdMode, false},
                         Case{"/RobotWarLock", 500, PreferenceKeys::FourthMode, true},
                         Case{"/RobotWarLock", 499, PreferenceKeys::FourthMode, false}}) {
        SCOPED_TRACE(testing::Message() << c.cover << " " << c.gems);
        openMenu([c](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::TotalGems, c.gems); });
        openModeScreen();
        press(Entries + c.cover + "/Buy");
        frames(1);
        EXPECT_EQ(store().getInt(PreferenceKeys::TotalGems), c.bought ? 0 : c.gems);
        EXPECT_EQ(store().getInt(c.flag), c.bought ? 1 : 0);
        EXPECT_EQ(shown(Entries + c.cover), !c.bought);
        EXPECT_EQ(shown(Modes + "/NotEnoughGems"), !c.bought);
        // The buy control went with its cover: nothing can charge again.
        EXPECT_EQ(reachable(Entries + c.cover + "/Buy"), false);
        // After a refusal the cover is still up, and it is the open NotEnoughGems panel that keeps
        // Buy out of reach. Closing it with Ok must make the button usable again.
        if (!c.bought) {
            press(Modes + "/NotEnoughGems/Ok");
            frames(1);
            EXPECT_FALSE(shown(Modes + "/NotEnoughGems"));
            EXPECT_TRUE(reachable(Entries + c.cover + "/Buy"));
        }
        engine_.reset();
    }
}

TEST_F(ModeScreenTest, BoughtModesStayOpenOnALaterVisit) {
    openMenu([](platform::PreferencesStore& s) {
        // Only the two flags are seeded, with no gems and no mission progress, so the flags alone
        // must take the covers away.
        s.setInt(PreferenceKeys::ThirdMode, 1);
        s.setInt(PreferenceKeys::FourthMode, 1);
    });
    openModeScreen();
    EXPECT_FALSE(shown(DeerRunLock));
    EXPECT_FALSE(shown(RobotWarLock));
}

TEST_F(ModeScreenTest, TheStoryEntryPlaysItsClipEvenWithSoundOffTheOthersClickOnlyWithSoundOn) {
    // With the stored value 2 the sound is off; with 1 it is on.
    for (const int setting : {1, 2}) {
        SCOPED_TRACE(setting);
        openMenu([setting](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Sound, setting); });
        openModeScreen();
        // The name is taken from the component, so the scene can change its clip without breaking
        // this test.
        const std::string clip = component<ModeSelection>(Modes).clip;
        // Empties the record of the sounds made on the way to this screen; the same is done after
        // Back further down.
        clips();
        press(Entries + "/Story");
        // One sound exactly under both settings: the story entry plays its own clip and no
        // ui_click beside it.
        EXPECT_EQ(clips(), std::vector<std::string>{clip});
        EXPECT_EQ(Preferences::Instance().Mode(), 0);
        EXPECT_TRUE(shown("/Canvas/LevelSelection"));
        EXPECT_FALSE(shown(Modes));
        // The story entry has left the mode screen, so the test must return before Missions can be
        // pressed.
        press("/Canvas/LevelSelection/Back");
        frames(1);
        clips();
        press(Entries + "/Missions");
        EXPECT_EQ(clips(), setting == 2 ? std::vector<std::string>{} : std::vector<std::string>{"ui_click"});
        engine_.reset();
    }
}

TEST_F(ModeScreenTest, EachEntryStoresItsModeAndOpensItsScreen) {
    struct Case {
        const char* entry;
        int mode;
        const char* screen;
    };
    // The mode numbers do not follow the order of the entries: RobotWar stores 10 and DeerRun
    // stores 3.
    for (const Case c : {Case{"/Missions", 1, "/Canvas/MissionSelection"},
                         Case{"/RobotWar", 10, "/Canvas/MissionSelectionLM"},
                         Case{"/DeerRun", 3, "/Canvas/MissionSelectionTM"}}) {
        SCOPED_TRACE(c.entry);
        openMenu([](platform::PreferencesStore& s) {
            // Without these flags the covers would lie over DeerRun and RobotWar, and a press
            // could not reach them.
            s.setInt(PreferenceKeys::ThirdMode, 1);
            s.setInt(PreferenceKeys::FourthMode, 1);
        });
        openModeScreen();
        press(Entries + c.entry);
        EXPECT_EQ(store().getInt(PreferenceKeys::Mode), c.mode);
        EXPECT_TRUE(shown(c.screen));
        engine_.reset();
    }
}

TEST_F(ModeScreenTest, FreeModeGoesStraightToTheLoadingScene) {
    openMenu();
    openModeScreen();
    press(Entries + "/Free");
    EXPECT_EQ(store().getInt(PreferenceKeys::Mode), 4);
    // The cover is up as soon as the press returns, while the scene itself changes in the next
    // frame.
    EXPECT_TRUE(shown("/Canvas/LoadingCover"));
    frames(1);
    EXPECT_EQ(engine_->sceneName(), "Loading");
}

TEST_F(ModeScreenTest, AWatchedVideoDoublesRewardsUntilTheScreenStartsAgain) {
    openMenu();
    openModeScreen();
    seconds(1); // the video asked for at start-up is ready
    press(Modes + "/DoubleReward");
    frames(1);
    platform::AdMediation& ads = engine_->require<platform::AdMediation>();
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.shownAd()->placement, 0);
    // Showing the video earns nothing yet; the flag is written when the video completes.
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0);
    // Read before the video finishes, because its completion also adds 1000 coins.
    const int coins = store().getInt(PreferenceKeys::Score);
    ads.finishShown();
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 1);
    // Every handler of the scene hears every completed video: the main menu's coin video pays too.
    EXPECT_EQ(store().getInt(PreferenceKeys::Score), coins + 1000);
    EXPECT_FALSE(shown(Modes + "/NoVideoPanel"));
    // A later visit of the menu scene clears it, used or not.
    reopenMenu();
    openModeScreen();
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0);
}

TEST_F(ModeScreenTest, AClosedVideoOrNoVideoLeavesTheFlag) {
    openMenu();
    openModeScreen();
    seconds(1);
    press(Modes + "/DoubleReward");
    frames(1);
    // Closing is not finishing: the video was on screen, but no reward follows.
    engine_->require<platform::AdMediation>().closeShown();
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0);
    engine_.reset();

    // The second half runs with a service that has no ad to give. The press then opens
    // NoVideoPanel and, as with a closed video, the flag stays 0.
    openMenu({}, platform::AdAvailability::Empty);
    openModeScreen();
    seconds(1);
    press(Modes + "/DoubleReward");
    frames(1);
    EXPECT_TRUE(shown(Modes + "/NoVideoPanel"));
    EXPECT_EQ(store().getInt(PreferenceKeys::DoubleReward), 0);
    press(Modes + "/NoVideoPanel/Ok");
    EXPECT_FALSE(shown(Modes + "/NoVideoPanel"));
}

TEST_F(ModeScreenTest, ScreenStartReportsAndBackReturnsToTheGarage) {
    openMenu();
    openGarage();
    // Dropped so that the "Mode Selection" label found below must come from the Select press.
    drainEvents();
    press("/Canvas/RobotSelectionPanel/Select");
    frames(1);
    const auto seen = labels(drainEvents());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Mode Selection"), seen.end());
    press(Modes + "/Back");
    EXPECT_FALSE(shown(Modes));
    EXPECT_TRUE(shown("/Canvas/RobotSelectionPanel"));
}

} // namespace
