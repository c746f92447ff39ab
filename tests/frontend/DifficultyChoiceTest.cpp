// The settings' difficulty row: Easy, Normal and Hard, the stored one marked; a tap or the menu keys keep
// the choice, and the row fits the panel at every window shape.
#include "MenuFixture.h"

#include "level/DifficultyChoice.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuFocus.h"
#include "progress/PreferenceKeys.h"

#include <array>
#include <string>

namespace difficulty_choice_test {
namespace {

const std::string Panel = "/Canvas/SettingsPanel";
const std::array<std::string, 3> Choices = {Panel + "/Easy", Panel + "/Normal", Panel + "/Hard"};

class DifficultyChoiceTest : public MenuTest {
  protected:
    void openSettings() {
        press("/Canvas/MainMenuPanel/Settings");
        frames(1);
    }
    // Which of the three the row marks as chosen, or -1 when it marks none or more than one.
    int marked() {
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            const auto& choice = component<DifficultyChoice>(Choices[i]);
            if (component<platform::Image>(Choices[i]).color == choice.chosenColor) {
                if (found != -1) return -1;
                found = i;
            }
        }
        return found;
    }
    std::string focused() {
        platform::SceneObject* o = component<platform::MenuFocus>("/Canvas").focused().get();
        return o ? o->path() : "";
    }
};

TEST_F(DifficultyChoiceTest, ATapOrTheKeysKeepTheChoiceAndTheRowMarksIt) {
    openMenu();
    openSettings();
    EXPECT_FALSE(store().hasKey(PreferenceKeys::Difficulty));
    EXPECT_EQ(marked(), 1) << "no choice yet plays Normal";

    drainEvents();
    press(Choices[2]);
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::Difficulty), 2);
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(clips(), std::vector<std::string>{"ui_click"});
    EXPECT_TRUE(shown(Panel)) << "a choice leaves the settings open";

    // By keys: down the panel to the row, left to its end, Return.
    key("MenuDown");
    for (int i = 0; i < 8 && focused() != Choices[0]; ++i)
        key(focused() == Choices[1] || focused() == Choices[2] ? "MenuLeft" : "MenuDown");
    ASSERT_EQ(focused(), Choices[0]) << "Easy cannot be reached by the keys";
    key("Submit");
    EXPECT_EQ(store().getInt(PreferenceKeys::Difficulty), 0);
    EXPECT_EQ(marked(), 0);

    // Kept for the next run of the menu.
    reopenMenu();
    openSettings();
    EXPECT_EQ(marked(), 0);
}

TEST_F(DifficultyChoiceTest, ABadStoredValueMarksNormal) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Difficulty, 9); });
    openSettings();
    EXPECT_EQ(marked(), 1);
}

TEST_F(DifficultyChoiceTest, TheRowFitsThePanelAtEveryWindowShape) {
    openMenu();
    openSettings();
    const std::array<glm::vec2, 4> shapes = {{{1280, 720}, {1024, 768}, {1680, 720}, {720, 1280}}};
    for (const glm::vec2 screen : shapes) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        platform::ui::setScreenSize(screen);
        // Everything else on the panel, and the row's own buttons, each apart from the rest.
        std::vector<std::pair<std::string, platform::ui::Rect>> items;
        platform::SceneObject& panel = at(Panel);
        for (std::size_t i = 0; i < panel.childCount(); ++i)
            if (platform::SceneObject* c = panel.child(i); c->activeInHierarchy())
                if (const auto r = platform::ui::screenRect(*c)) items.emplace_back(c->path(), *r);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& [name, r] = items[i];
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f &&
                        r.max.y <= screen.y + 0.5f)
                << name << " leaves the screen";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const auto& [other, o] = items[j];
                const bool apart = std::min(r.max.x, o.max.x) - std::max(r.min.x, o.min.x) <= 0.5f ||
                                   std::min(r.max.y, o.max.y) - std::max(r.min.y, o.min.y) <= 0.5f;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
        }
        for (const std::string& choice : Choices)
            EXPECT_TRUE(reachable(choice)) << choice << " cannot be tapped";
    }
    platform::ui::setScreenSize({1280, 720});
}

} // namespace
} // namespace difficulty_choice_test
