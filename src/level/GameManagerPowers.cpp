// Power buttons: earned level by level in mission mode, restored from their flags in every mode.
#include "level/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/store/PreferencesStore.h"

namespace {
// One step of the progression: when holds accepts the level, the buttons are shown, and the flag
// remembers that this has happened. holds is a plain function pointer, so its lambdas cannot
// capture anything.
struct PowerRow {
    bool (*holds)(int level);
    std::vector<std::pair<const char*, int>> buttons; // list name ("robot", "deer", "car") and index
    const char* flag;
    int notice; // index into powerimgs, or -1
};

// Rows are independent and several can apply at once: level 3 matches "c", "c1" and "c6". Most
// conditions have no upper end, so a player who reaches a later level still gets the earlier
// buttons.
const std::vector<PowerRow>& progression() {
    static const std::vector<PowerRow> rows = {
        {[](int l) { return l == 1; }, {}, "PI", 0},
        {[](int l) { return l > 2; }, {{"robot", 0}}, "c", -1},
        {[](int l) { return l > 1; }, {{"deer", 1}}, "c1", 1},
        {[](int l) { return l > 5; }, {{"deer", 0}}, "c3", 4},
        {[](int l) { return l > 4; }, {{"robot", 4}, {"robot", 5}}, "c2", -1},
        {[](int l) { return l > 6; }, {{"car", 0}}, "c4", 5},
        {[](int l) { return l > 8; }, {{"robot", 3}}, "c5", 6},
        {[](int l) { return l > 2; }, {{"deer", 3}}, "c6", 7},
        {[](int l) { return l > 4; }, {{"deer", 2}}, "c7", 8},
    };
    return rows;
}

// What each flag brings back in a later level.
const std::vector<std::pair<const char*, std::vector<std::pair<const char*, int>>>>& restoredByFlag() {
    // "PI" has no row because its step brings no buttons, only a notice.
    static const std::vector<std::pair<const char*, std::vector<std::pair<const char*, int>>>> table = {
        {"c", {{"robot", 0}}},
        {"c1", {{"robot", 5}, {"deer", 1}}},
        {"c2", {{"robot", 4}, {"robot", 5}}},
        {"c3", {{"deer", 0}}},
        {"c4", {{"car", 0}}},
        {"c5", {{"robot", 3}}},
        {"c6", {{"deer", 3}}},
        {"c7", {{"deer", 2}}},
    };
    return table;
}
} // namespace

// Any list name other than "robot" or "deer" falls through to the car buttons, so a misspelt name
// in the tables would show the wrong button instead of failing.
void GameManager::showPowerButton(const std::pair<const char*, int>& button) {
    const std::string list = button.first;
    if (list == "robot") showEntry(robotpowers, button.second, "robotpowers");
    else if (list == "deer") showEntry(deerpowers, button.second, "deerpowers");
    else showEntry(carpowers, button.second, "carpowers");
}

// Buttons are shown each time the level qualifies, before the flag is looked at. Only the notice
// and the flag's write are limited to the first time.
void GameManager::powerUnlockProgression(int level) {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const PowerRow& row : progression()) {
        if (!row.holds(level)) continue;
        for (const auto& button : row.buttons) showPowerButton(button);
        if (store.getInt(row.flag) != 0) continue;
        if (row.notice >= 0) {
            showEntry(powerimgs, row.notice, "powerimgs");
            setShown(powerbg, true);
        }
        // Written for rows without a notice as well, since restorePowerButtons depends on these
        // flags in later levels.
        store.setInt(row.flag, 1);
    }
}

// Looks only at the flags, not at the level, so a button once earned also appears in an earlier
// level.
void GameManager::restorePowerButtons() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const auto& [flag, buttons] : restoredByFlag()) {
        if (store.getInt(flag) == 0) continue;
        for (const auto& button : buttons) showPowerButton(button);
    }
}
