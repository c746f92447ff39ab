/*
 * Shows the power buttons a player has earned, driven by two constant tables. unlockFor() shows
 * the buttons of each rule the level meets and, while that rule's flag is unset, shows its notice
 * and stores the flag. restore() works from the stored flags alone, without looking at the level.
 * Both go through show(), and neither hides a button.
 */
#include "level/PowerButtons.h"

#include "level/GameManager.h"
#include "level/SceneWidgets.h"

#include "platform/core/Engine.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

namespace {
// One rule: when holds(level) is true its buttons are shown, and the flag records that its first
// time is past. A row without buttons only gives a notice.
struct PowerRow {
    bool (*holds)(int level);
    std::vector<std::pair<const char*, int>> buttons; // list name ("robot", "deer", "car") and index
    const char* flag;
    int notice; // index into powerimgs, or -1
};

// Rows are tested independently, so one level can meet several. Level 3 meets both "l > 2" rows
// and the "l > 1" row, which gives robot 0, deer 1 and deer 3; with no flags set, notices 1 and 7
// both show.
const std::vector<PowerRow>& progression() {
    static const std::vector<PowerRow> rows = {
        {[](int l) { return l == 1; }, {}, PreferenceKeys::FirstPowerNotice, 0},
        {[](int l) { return l > 2; }, {{"robot", 0}}, PreferenceKeys::PowerC, -1},
        {[](int l) { return l > 1; }, {{"deer", 1}}, PreferenceKeys::PowerC1, 1},
        {[](int l) { return l > 5; }, {{"deer", 0}}, PreferenceKeys::PowerC3, 4},
        {[](int l) { return l > 4; }, {{"robot", 4}, {"robot", 5}}, PreferenceKeys::PowerC2, -1},
        {[](int l) { return l > 6; }, {{"car", 0}}, PreferenceKeys::PowerC4, 5},
        {[](int l) { return l > 8; }, {{"robot", 3}}, PreferenceKeys::PowerC5, 6},
        {[](int l) { return l > 2; }, {{"deer", 3}}, PreferenceKeys::PowerC6, 7},
        {[](int l) { return l > 4; }, {{"deer", 2}}, PreferenceKeys::PowerC7, 8},
    };
    return rows;
}

// What each flag brings back in a later level.
const std::vector<std::pair<const char*, std::vector<std::pair<const char*, int>>>>& restoredByFlag() {
    // A button may stand under more than one flag, as robot 5 does, and then either flag brings it
    // back.
    static const std::vector<std::pair<const char*, std::vector<std::pair<const char*, int>>>> table = {
        {PreferenceKeys::PowerC, {{"robot", 0}}},
        {PreferenceKeys::PowerC1, {{"robot", 5}, {"deer", 1}}},
        {PreferenceKeys::PowerC2, {{"robot", 4}, {"robot", 5}}},
        {PreferenceKeys::PowerC3, {{"deer", 0}}},
        {PreferenceKeys::PowerC4, {{"car", 0}}},
        {PreferenceKeys::PowerC5, {{"robot", 3}}},
        {PreferenceKeys::PowerC6, {{"deer", 3}}},
        {PreferenceKeys::PowerC7, {{"deer", 2}}},
    };
    return table;
}
} // namespace

// Any list name other than "robot" and "deer" falls through to the car list, so a new list needs
// its own branch.
void PowerButtons::show(const std::pair<const char*, int>& button) {
    const std::string list = button.first;
    if (list == "robot")
        showEntry(gm_.robotpowers, button.second, "robotpowers");
    else if (list == "deer")
        showEntry(gm_.deerpowers, button.second, "deerpowers");
    else
        showEntry(gm_.carpowers, button.second, "carpowers");
}

void PowerButtons::unlockFor(int level) {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const PowerRow& row : progression()) {
        if (!row.holds(level)) continue;
        for (const auto& button : row.buttons)
            show(button);
        // The buttons above are shown on every call; only the notice and the flag are limited to
        // the first time.
        if (store.getInt(row.flag) != 0) continue;
        if (row.notice >= 0) {
            showEntry(gm_.powerimgs, row.notice, "powerimgs");
            setShown(gm_.powerbg, true);
        }
        // Stored for rows without a notice too, because restore() finds their buttons through the
        // flag.
        store.setInt(row.flag, 1);
    }
}

void PowerButtons::restore() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const auto& [flag, buttons] : restoredByFlag()) {
        if (store.getInt(flag) == 0) continue;
        for (const auto& button : buttons)
            show(button);
    }
}
