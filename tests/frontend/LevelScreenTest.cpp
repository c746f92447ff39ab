// The four level screens: locks from the unlock indexes, and where a pressed level is stored.
#include "MenuFixture.h"

#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace {

// Runs the same checks over four level screens, each described by its panel, the entry that opens
// it, its unlock key and the label it reports. openScreen seeds the store and walks from the menu
// to the panel; openLevels then counts what is open, or a test presses a level or Back. The play
// mode stored at the moment of the press decides which key receives the level, not the screen it
// was pressed on.
struct Screen {
    const char* panel;
    const char* entry; // on the mode screen
    const char* unlockKey;
    const char* label; // reported at start-up, or empty
};
// The tests below pick rows by index, so the order matters.
const Screen Screens[] = {
    {"/Canvas/LevelSelection", "/Story", PreferenceKeys::LevelUnlock, "Level Selection Mode 1"},
    {"/Canvas/MissionSelection", "/Missions", PreferenceKeys::LevelUnlockMission, ""},
    {"/Canvas/MissionSelectionLM", "/RobotWar", PreferenceKeys::LevelUnlockMissionLM,
     "Level Selection Second Mode"},
    {"/Canvas/MissionSelectionTM", "/DeerRun", PreferenceKeys::LevelUnlockMissionTM, ""},
};

class LevelScreenTest : public MenuTest {
  protected:
    void openScreen(const Screen& screen, int unlockIndex) {
        openMenu([&](platform::PreferencesStore& s) {
            s.setInt(screen.unlockKey, unlockIndex);
            // Opens the RobotWar and DeerRun entries, which are covered otherwise and could not be
            // pressed.
            s.setInt(PreferenceKeys::ThirdMode, 1);
            s.setInt(PreferenceKeys::FourthMode, 1);
            s.setInt(PreferenceKeys::Score, 77);
        });
        openModeScreen();
        drainEvents();
        press(std::string("/Canvas/ModeSelectionPanel/Entries") + screen.entry);
        frames(1);
    }
    std::string level(const Screen& screen, int n) {
        return std::string(screen.panel) + "/Levels/Level" + std::to_string(n);
    }
    // Checks two rules while counting: a button is interactable exactly when its lock is hidden,
    // and the open levels run unbroken from level 1. At an open level n, n - 1 levels must have
    // been counted, so a gap fails at the first open level after it.
    int openLevels(const Screen& screen) {
        int open = 0;
        for (int n = 1; n <= 25; ++n) {
            const bool locked = shown(level(screen, n) + "/_lock");
            EXPECT_EQ(component<platform::Button>(level(screen, n)).interactable, !locked) << n;
            if (!locked) {
                EXPECT_EQ(open, n - 1) << "level " << n << " is open after a locked one";
                ++open;
            }
        }
        return open;
    }
};

TEST_F(LevelScreenTest, EachScreenOpensTheLevelsUpToItsUnlockIndex) {
    for (const Screen& screen : Screens) {
        // The index counts from zero: 0 opens level 1 alone and 3 opens levels 1 to 4. 24 opens
        // all 25, and 40 lies past the end and still gives 25.
        for (const auto& [index, open] : {std::pair{0, 1}, {3, 4}, {24, 25}, {40, 25}}) {
            SCOPED_TRACE(testing::Message() << screen.panel << " index " << index);
            openScreen(screen, index);
            EXPECT_EQ(openLevels(screen), open);
            EXPECT_EQ(textAt(std::string(screen.panel) + "/Coins/Cash"), "77");
            engine_.reset();
        }
    }
}

TEST_F(LevelScreenTest, EachScreenReportsItsLabelAtStartUp) {
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.panel);
        openMenu([](platform::PreferencesStore& s) {
            s.setInt(PreferenceKeys::ThirdMode, 1);
            s.setInt(PreferenceKeys::FourthMode, 1);
        });
        openModeScreen();
        // Drops the labels of the menu, garage and mode screens, since the comparison below is
        // with the exact list.
        drainEvents();
        press(std::string("/Canvas/ModeSelectionPanel/Entries") + screen.entry);
        frames(1);
        const auto seen = labels(drainEvents());
        // An empty label stands for a screen that reports nothing, so the expected list is empty
        // too and does not hold an empty string.
        const std::vector<std::string> expected =
            *screen.label ? std::vector<std::string>{screen.label} : std::vector<std::string>{};
        EXPECT_EQ(seen, expected);
        engine_.reset();
    }
}

TEST_F(LevelScreenTest, APressedLevelIsStoredForItsCampaignAndTheLoadingSceneFollows) {
    struct Case {
        int screen;
        int modeAtPress; // the play mode stored when the level is pressed
        const char* key; // where the level goes
        bool setsLvl;
    };
    for (const Case c :
         {Case{0, 0, PreferenceKeys::Level, false}, Case{1, 1, PreferenceKeys::LevelMission, true},
          Case{1, 10, PreferenceKeys::LevelMissionLM, false},
          Case{2, 10, PreferenceKeys::LevelMissionLM, false},
          Case{3, 3, PreferenceKeys::LevelMissionTM, false},
          Case{3, 1, PreferenceKeys::LevelMission, true}}) {
        const Screen& screen = Screens[c.screen];
        SCOPED_TRACE(testing::Message() << screen.panel << " under mode " << c.modeAtPress);
        openScreen(screen, 10);
        // Replaces whatever mode the way to this screen has left, so the press happens under the
        // mode of the case.
        Preferences::Instance().SetMode(c.modeAtPress);
        // 99 is not a level on these screens, so an untouched counter can be told from one set to
        // the pressed level 4.
        store().setInt(PreferenceKeys::StoryCounter, 99);
        press(level(screen, 4));
        EXPECT_EQ(store().getInt(c.key), 4);
        EXPECT_EQ(store().getInt(PreferenceKeys::StoryCounter), c.setsLvl ? 4 : 99);
        EXPECT_TRUE(shown("/Canvas/LoadingCover"));
        // The cover is up right after the press, but the scene changes only with the next frame.
        frames(1);
        EXPECT_EQ(engine_->sceneName(), "Loading");
        engine_.reset();
    }
}

TEST_F(LevelScreenTest, ALockedLevelCannotBePressedAndBackReturnsToTheModeScreen) {
    const Screen& screen = Screens[1];
    openScreen(screen, 0);
    // Index 0 opens level 1 alone, so press() throws here before it makes a tap.
    EXPECT_THROW(press(level(screen, 2)), std::runtime_error);
    frames(1);
    EXPECT_EQ(engine_->sceneName(), "MainMenu");
    press(std::string(screen.panel) + "/Back");
    EXPECT_FALSE(shown(screen.panel));
    EXPECT_TRUE(shown("/Canvas/ModeSelectionPanel"));
}

} // namespace
