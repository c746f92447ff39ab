// Keyboard and gamepad reach of the menus: the focus moves between what a finger could reach.
#include "MenuFixture.h"

#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/MenuFocus.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace {

// Drives the menu with named keys and reads back, as scene paths, which widget holds the focus and
// which ones could take it. Both answers come from the MenuFocus component on /Canvas, asked
// afresh at each call, so they describe the screen as it stands after the last key. The first
// direction key only reveals the focus, and a test has to spend one on that before the next key
// moves it. The second fixture leaves the focus aside and follows the Controls screen from the
// settings and back.
const std::string FocusMenu = "/Canvas/MainMenuPanel";

class FocusTest : public MenuTest {
  protected:
    platform::MenuFocus& focus() { return component<platform::MenuFocus>("/Canvas"); }
    // Gives an empty string when nothing is focused, so that a comparison with a path simply fails
    // instead of reading through a null object.
    std::string focused() {
        platform::SceneObject* o = focus().focused().get();
        return o ? o->path() : "";
    }
    // Returns the whole list as paths, so a test can demand an exact set and not just the presence
    // of one widget.
    std::vector<std::string> focusable() {
        std::vector<std::string> out;
        for (const auto& ref : focus().focusable())
            out.push_back(ref.get()->path());
        return out;
    }
    bool focusableHas(const std::string& path) {
        const auto all = focusable();
        return std::find(all.begin(), all.end(), path) != all.end();
    }
};

TEST_F(FocusTest, TheFirstKeyShowsTheFocusAndTheNextOnesMoveIt) {
    openMenu();
    // Play is hidden while the opening showcase runs. Ending the show first puts Play among the
    // buttons before the first key arrives.
    component<LiveMenuHandler>(FocusMenu).showPlay();
    frames(1);
    EXPECT_FALSE(shown("/Canvas/FocusFrame"));
    key("MenuDown");
    EXPECT_TRUE(shown("/Canvas/FocusFrame"));
    EXPECT_EQ(focused(), FocusMenu + "/Play"); // only shown, not moved
    key("MenuDown");
    EXPECT_EQ(focused(), FocusMenu + "/Settings");
    key("MenuDown");
    EXPECT_EQ(focused(), FocusMenu + "/Exit");
    key("MenuUp");
    EXPECT_EQ(focused(), FocusMenu + "/Settings");
    // The frame lies over the focused button.
    const auto frame = platform::ui::screenRect(at("/Canvas/FocusFrame"));
    const auto button = platform::ui::screenRect(at(FocusMenu + "/Settings"));
    // screenRect may give no rectangle, so both are checked before they are read through below.
    ASSERT_TRUE(frame && button);
    EXPECT_NEAR(frame->center().x, button->center().x, 0.5f);
    EXPECT_NEAR(frame->center().y, button->center().y, 0.5f);
    // Centred on the button within half a pixel and wider than it, the frame stands out at both
    // sides.
    EXPECT_GT(frame->size().x, button->size().x);
}

TEST_F(FocusTest, ReturnTapsTheFocusedButtonAndEscapeTheShownPanelsCloseButton) {
    openMenu();
    component<LiveMenuHandler>(FocusMenu).showPlay();
    frames(1);
    // Two presses reach Settings: the first reveals the focus on Play, the second moves it down
    // one. Submit then acts on Settings.
    key("MenuDown");
    key("MenuDown");
    key("Submit");
    EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
    // The settings panel covers the menu: the focus is on its own widgets only.
    EXPECT_FALSE(focusableHas(FocusMenu + "/Play"));
    EXPECT_TRUE(focusableHas("/Canvas/SettingsPanel/Close"));
    EXPECT_TRUE(focusableHas("/Canvas/SettingsPanel/Sensitivity"));
    key("Cancel");
    EXPECT_FALSE(shown("/Canvas/SettingsPanel"));
    // On the main menu itself Escape asks to exit, and again says no.
    key("Cancel");
    EXPECT_TRUE(shown("/Canvas/ExitDialog"));
    key("Cancel");
    EXPECT_FALSE(shown("/Canvas/ExitDialog"));
    // The second Cancel must dismiss the exit dialog, not confirm it.
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(FocusTest, LeftAndRightMoveAFocusedSlider) {
    openMenu();
    press(FocusMenu + "/Settings");
    frames(1);
    key("MenuDown"); // shows the focus
    // Walks down until the slider is focused, without fixing its place in the panel. A press that
    // leaves the focus where it was ends the test through the assertion, so a dead end cannot loop
    // forever.
    while (focused() != "/Canvas/SettingsPanel/Sensitivity" && focusable().size() > 1) {
        const std::string before = focused();
        key("MenuDown");
        ASSERT_NE(focused(), before) << "the slider cannot be reached";
    }
    key("MenuRight");
    // The new value is in the store right after the key, with the settings still open.
    EXPECT_FLOAT_EQ(store().getFloat(PreferenceKeys::CameraSensitivity), 2.95f);
    key("MenuLeft");
    key("MenuLeft");
    // Two steps left from 2.95 give 2.05, so a step is 0.45. One step right had led to 2.95, which
    // with equal steps puts the start at 2.5.
    EXPECT_FLOAT_EQ(store().getFloat(PreferenceKeys::CameraSensitivity), 2.05f);
}

TEST_F(FocusTest, CoveredEntriesAndButtonsUnderADialogCannotTakeTheFocus) {
    openMenu();
    openModeScreen();
    // A locked mode's entry lies under its lock and is left out, while the lock's own Buy button
    // can take the focus. Story has no such cover and is focusable itself.
    EXPECT_FALSE(focusableHas("/Canvas/ModeSelectionPanel/Entries/RobotWar"));
    EXPECT_FALSE(focusableHas("/Canvas/ModeSelectionPanel/Entries/DeerRun"));
    EXPECT_TRUE(focusableHas("/Canvas/ModeSelectionPanel/Entries/DeerRunLock/Buy"));
    EXPECT_TRUE(focusableHas("/Canvas/ModeSelectionPanel/Entries/Story"));
    press("/Canvas/ModeSelectionPanel/Entries/DeerRunLock/Buy"); // no gems: the notice
    frames(1);
    // The exact list shows that the notice shuts out everything beneath it, the Buy button just
    // pressed included.
    EXPECT_EQ(focusable(), std::vector<std::string>{"/Canvas/ModeSelectionPanel/NotEnoughGems/Ok"});
    // Cancel works from the top down: this one closes the notice, and only the next leaves the
    // mode screen.
    key("Cancel");
    EXPECT_FALSE(shown("/Canvas/ModeSelectionPanel/NotEnoughGems"));
    key("Cancel"); // the mode screen's Back
    EXPECT_TRUE(shown("/Canvas/RobotSelectionPanel"));
}

TEST_F(FocusTest, ATouchHidesTheFocusAgain) {
    openMenu();
    key("MenuDown");
    EXPECT_TRUE(shown("/Canvas/FocusFrame"));
    // The touch gets one frame for its start and one for its end, and the focus frame is looked at
    // after both.
    platform::Input::setTouch(0, {5, 5}, platform::TouchPhase::Began);
    frames(1);
    platform::Input::setTouch(0, {5, 5}, platform::TouchPhase::Ended);
    frames(1);
    EXPECT_FALSE(shown("/Canvas/FocusFrame"));
}

} // namespace

namespace {

class MenuControlsTest : public MenuTest {};

// The settings open the Controls screen: a tab per form, and Escape back to the settings.
TEST_F(MenuControlsTest, TheSettingsOpenTheControlsScreenAndEscapeReturnsToThem) {
    openMenu();
    press("/Canvas/MainMenuPanel/Settings");
    frames(1);
    press("/Canvas/SettingsPanel/Controls");
    frames(1);
    EXPECT_TRUE(shown("/Canvas/ControlsPanel/Robot"));
    EXPECT_FALSE(shown("/Canvas/ControlsPanel/Car"));
    press("/Canvas/ControlsPanel/CarTab");
    frames(1);
    EXPECT_TRUE(shown("/Canvas/ControlsPanel/Car"));
    // Opening a tab must also hide the other form's page, so both pages are checked in each state.
    EXPECT_FALSE(shown("/Canvas/ControlsPanel/Robot"));
    platform::Input::press("Cancel");
    frames(1);
    platform::Input::release("Cancel");
    frames(1);
    EXPECT_FALSE(shown("/Canvas/ControlsPanel"));
    EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
}

} // namespace
