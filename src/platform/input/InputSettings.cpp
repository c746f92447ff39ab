/*
 * Turns the JSON text of an input settings file into named buttons and axes whose key and gamepad
 * names are already resolved to SDL codes. load calls read, read calls parse, and parse walks the
 * document with a SettingsReader that throws ContentError at the first bad entry, so a caller
 * never gets half-filled settings. A file that cannot be opened gives empty settings in read, a
 * broken one in load. Later lookups go from a name to its index in the buttons or axes vector.
 */
#include "platform/input/InputSettings.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

using nlohmann::json;

// The copy into a std::string gives SDL the terminating zero that a string_view need not have.
// SDL's unknown scancode is 0, so it is turned into the -1 that callers test for.
int keyCode(std::string_view name) {
    if (name.empty()) return -1;
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

// 0 is a real code here ("a"), so callers must test for a negative result, not for zero.
int gamepadButtonCode(std::string_view name) {
    if (name.empty()) return -1;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

// The result is the bare axis; direction is kept apart, in GamepadAxisUse::inverted.
int gamepadAxisCode(std::string_view name) {
    if (name.empty()) return -1;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

namespace {
// Checks and converts the members of one entry at a time. The `where` argument is the path parse
// has built so far, such as "buttons.Jump", and starts each error message. The label is held by
// reference, so the string must outlive the reader.
class SettingsReader {
  public:
    explicit SettingsReader(const std::string& label) : label_(label) {}

    // A bad first key of Jump reads "input.json: buttons.Jump.keys[0]: unknown key ...". It never
    // returns, so callers use the checked value straight after it.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(label_ + ": " + where + ": " + what);
    }

    // The entry must contain the key: operator[] on a const json is undefined for a missing one,
    // so callers test contains first. The returned reference points into the document and lives no
    // longer than it.
    const json& list(const json& entry, const char* key, const std::string& where) const {
        const json& j = entry[key];
        if (!j.is_array()) fail(where + "." + key, "expected an array of names");
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!j[i].is_string()) fail(where + "." + key + "[" + std::to_string(i) + "]", "expected a name");
        return j;
    }

    // An absent list is no error and gives an empty vector. The codes keep the order of the file.
    std::vector<int> keys(const json& entry, const char* key, const std::string& where) const {
        std::vector<int> out;
        if (!entry.contains(key)) return out;
        const json& j = list(entry, key, where);
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string name = j[i].get<std::string>();
            const int code = keyCode(name);
            if (code < 0)
                fail(where + "." + key + "[" + std::to_string(i) + "]", "unknown key \"" + name + "\"");
            out.push_back(code);
        }
        return out;
    }

    // Accepts button names only, for an axis's "gamepadNegative" and "gamepadPositive"; a stick or
    // trigger name fails here.
    std::vector<int> gamepadButtons(const json& entry, const char* key, const std::string& where) const {
        std::vector<int> out;
        if (!entry.contains(key)) return out;
        const json& j = list(entry, key, where);
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string name = j[i].get<std::string>();
            const int code = gamepadButtonCode(name);
            if (code < 0)
                fail(where + "." + key + "[" + std::to_string(i) + "]",
                     "unknown gamepad button \"" + name + "\"");
            out.push_back(code);
        }
        return out;
    }

    // A button's gamepad list holds buttons and axes; an axis's holds axes only.
    void gamepad(const json& entry, const std::string& where, std::vector<int>* buttons,
                 std::vector<GamepadAxisUse>& axes) const {
        if (!entry.contains("gamepad")) return;
        const json& j = list(entry, "gamepad", where);
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string name = j[i].get<std::string>();
            // A name is tried as a button first, then as an axis: "righttrigger" is no button and
            // falls through. With a null `buttons`, "a" goes straight to the axis lookup and
            // fails.
            if (buttons && gamepadButtonCode(name) >= 0) {
                buttons->push_back(gamepadButtonCode(name));
                continue;
            }
            // "-lefty" gives the code of "lefty" with inverted set. An empty name passes through
            // as it is and fails as unknown.
            const bool inverted = !name.empty() && name[0] == '-';
            const int axis = gamepadAxisCode(inverted ? name.substr(1) : name);
            if (axis < 0)
                fail(where + ".gamepad[" + std::to_string(i) + "]",
                     std::string("unknown gamepad ") + (buttons ? "button or axis" : "axis") + " \"" + name +
                         "\"");
            axes.push_back({axis, inverted});
        }
    }

    // On-screen control names are free text: nothing beyond their being strings is checked.
    std::vector<std::string> names(const json& entry, const char* key, const std::string& where) const {
        std::vector<std::string> out;
        if (!entry.contains(key)) return out;
        for (const json& name : list(entry, key, where))
            out.push_back(name.get<std::string>());
        return out;
    }

    // Since absent members are allowed, a misspelt "key" would otherwise pass as a button without
    // keys; here it throws.
    void onlyKeys(const json& entry, std::initializer_list<const char*> known,
                  const std::string& where) const {
        for (const auto& [key, value] : entry.items()) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || key == k;
            if (!ok) fail(where + "." + key, "unknown key");
        }
    }

  private:
    const std::string& label_;
};
} // namespace

InputSettings InputSettings::parse(std::string_view text, const std::string& label) {
    const SettingsReader read(label);
    const json doc = parseContentJson(text, label);
    if (!doc.is_object()) throw ContentError(label + ": an input settings file is a JSON object");
    read.onlyKeys(doc, {"buttons", "axes"}, "settings");
    InputSettings settings;
    if (doc.contains("buttons")) {
        if (!doc["buttons"].is_object()) read.fail("buttons", "expected an object of named buttons");
        // nlohmann's json sorts object members by key, so the buttons end up in name order, not in
        // file order.
        for (const auto& [name, entry] : doc["buttons"].items()) {
            const std::string where = "buttons." + name;
            if (name.empty()) read.fail(where, "a button needs a name");
            if (!entry.is_object()) read.fail(where, "expected an object");
            read.onlyKeys(entry, {"keys", "gamepad", "onScreen"}, where);
            ButtonMapping b;
            b.name = name;
            b.keys = read.keys(entry, "keys", where);
            read.gamepad(entry, where, &b.gamepadButtons, b.gamepadAxes);
            b.onScreen = read.names(entry, "onScreen", where);
            settings.buttons.push_back(std::move(b));
        }
    }
    if (doc.contains("axes")) {
        if (!doc["axes"].is_object()) read.fail("axes", "expected an object of named axes");
        for (const auto& [name, entry] : doc["axes"].items()) {
            const std::string where = "axes." + name;
            if (name.empty()) read.fail(where, "an axis needs a name");
            if (!entry.is_object()) read.fail(where, "expected an object");
            read.onlyKeys(entry,
                          {"negative", "positive", "gamepad", "gamepadNegative", "gamepadPositive",
                           "onScreen", "deadZone"},
                          where);
            AxisMapping a;
            a.name = name;
            a.negativeKeys = read.keys(entry, "negative", where);
            a.positiveKeys = read.keys(entry, "positive", where);
            a.negativeButtons = read.gamepadButtons(entry, "gamepadNegative", where);
            a.positiveButtons = read.gamepadButtons(entry, "gamepadPositive", where);
            // The null pointer limits the list to axes; buttons that drive an axis have their own
            // two lists, which say the direction.
            read.gamepad(entry, where, nullptr, a.gamepadAxes);
            a.onScreen = read.names(entry, "onScreen", where);
            if (entry.contains("deadZone")) {
                const json& dz = entry["deadZone"];
                // The type is tested first because get<double> throws nlohmann's own error on a
                // string. 1 is excluded because InputState::gamepadAxis divides by 1 - deadZone.
                if (!dz.is_number() || dz.get<double>() < 0 || dz.get<double>() >= 1)
                    read.fail(where + ".deadZone", "expected a number from 0 up to (not including) 1");
                a.deadZone = static_cast<float>(dz.get<double>());
            }
            settings.axes.push_back(std::move(a));
        }
    }
    // Runs once both sections are read, since it needs the complete list of axes.
    for (const ButtonMapping& b : settings.buttons)
        if (settings.axisIndex(b.name) >= 0)
            read.fail("buttons." + b.name, "is also the name of an axis; one name, one input");
    return settings;
}

InputSettings InputSettings::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        log::info("no input settings at ", file.string(), ": no named buttons or axes");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only the file name, not the whole path, becomes the label in error messages.
    return parse(text.str(), file.filename().string());
}

// Only ContentError is caught; an exception of another type still reaches the caller.
InputSettings InputSettings::load(const std::filesystem::path& file) {
    try {
        return read(file);
    } catch (const ContentError& e) {
        // The game still starts: keys and touch controls are then unmapped, and the log says why.
        log::error(e.what(), ": no named buttons or axes");
        return {};
    }
}

// InputState uses this index for its own vectors, which run parallel to `buttons`.
int InputSettings::buttonIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].name == name) return static_cast<int>(i);
    return -1;
}

int InputSettings::axisIndex(std::string_view name) const {
    for (std::size_t i = 0; i < axes.size(); ++i)
        if (axes[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace platform
