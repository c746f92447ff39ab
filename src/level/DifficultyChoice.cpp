/*
 * Stores a pressed button's difficulty in the preferences and colours the button by comparing its
 * own value with Difficulty::inUse(). The buttons hold no references to one another: each compares
 * again every late frame, so a press on one reaches the others through the shared preference.
 */
#include "level/DifficultyChoice.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "progress/Difficulty.h"
#include "progress/PreferenceKeys.h"

DECLARE_COMPONENT(DifficultyChoice, platform::Component) {
    type.field("difficulty", &DifficultyChoice::difficulty)
        .field("chosenColor", &DifficultyChoice::chosenColor)
        .field("otherColor", &DifficultyChoice::otherColor)
        .op("Choose", &DifficultyChoice::Choose);
}

std::string DifficultyChoice::checkFields() const {
    if (difficulty < Difficulty::Easy || difficulty > Difficulty::Hard)
        return "difficulty: must be 0 (Easy), 1 (Normal) or 2 (Hard)";
    return {};
}

void DifficultyChoice::Choose() {
    platform::Engine::current().require<platform::PreferencesStore>().setInt(PreferenceKeys::Difficulty, difficulty);
    mark();
}

void DifficultyChoice::onEnabled() {
    mark();
}

// Another button of the row may have been chosen since.
void DifficultyChoice::onLateFrame() {
    mark();
}

void DifficultyChoice::mark() {
    platform::Image* image = object().getComponent<platform::Image>();
    // A button without an Image still stores its choice when pressed; only the colour mark is
    // skipped.
    if (!image) return;
    image->color = Difficulty::inUse() == difficulty ? chosenColor : otherColor;
}
