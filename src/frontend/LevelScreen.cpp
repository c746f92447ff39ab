/*
 * Runs what the level screens have in common: the start shows the score and opens or locks the
 * buttons, a press stores the level and loads the next scene, and Back returns to the mode panel.
 * Subclasses supply the unlock index, the place to store the level and the analytics label through
 * virtual calls, so no campaign is named here. With the base versions only the first button opens
 * and a press stores no level.
 */
#include "frontend/LevelScreen.h"

#include "frontend/CanvasMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelScreen, platform::Component) {
    type.field("dailLevelSelection", &LevelScreen::dailLevelSelection)
        .field("ModeSelectionPanel", &LevelScreen::ModeSelectionPanel)
        .field("loadingPanel", &LevelScreen::loadingPanel)
        .field("Levels", &LevelScreen::Levels)
        .field("userCash", &LevelScreen::userCash)
        .op("PressLevel", &LevelScreen::PressLevel)
        .op("Back", &LevelScreen::Back);
}

namespace level_screen {
void show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}
void buttonSound() {
    if (CanvasMenu* menu = CanvasMenu::instance.get()) menu->BtnSound();
}
} // namespace level_screen

void LevelScreen::onStart() {
    if (platform::Text* cash = userCash.get()) cash->text = std::to_string(Preferences::Instance().Score());
    for (std::size_t j = 0; j < Levels.size(); ++j) {
        platform::Button* button = Levels[j].get();
        if (!button) {
            platform::log::warning(object().path(), ": Levels[", j, "] is empty; skipped");
            continue;
        }
        // The index is zero-based and inclusive: at 2, buttons 0, 1 and 2 open, which are levels 1
        // to 3. The signed cast lets a negative index lock every button instead of turning into a
        // huge unsigned number.
        const bool locked = static_cast<long long>(j) > unlockIndex();
        if (platform::SceneObject* padlock = button->object().findChild("_lock"))
            padlock->setActive(locked);
        else
            platform::log::warning(button->object().path(), ": level button has no _lock child");
        button->interactable = !locked;
    }
    // An empty label means the screen reports nothing, and the analytics service is then not asked
    // for.
    if (const std::string label = analyticsLabel(); !label.empty())
        platform::Engine::current().require<platform::Analytics>().progression("start", label);
}

void LevelScreen::PressLevel(int levelNo) {
    // The level is stored and saved before the scene change is requested, so the choice is on
    // record by then.
    storeLevel(levelNo);
    Preferences::Instance().Save();
    level_screen::show(loadingPanel, true);
    platform::Engine::current().loadScene("Loading");
    level_screen::buttonSound();
}

void LevelScreen::Back() {
    level_screen::buttonSound();
    level_screen::show(ModeSelectionPanel, true);
    level_screen::show(dailLevelSelection, false);
}
