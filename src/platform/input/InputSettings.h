#pragma once
// The game's named inputs and what drives them, read from content/input.json:
//
//   {"buttons": {"Jump": {"keys": ["Space"], "gamepad": ["a"]},
//                "Fire4": {"keys": ["Left Ctrl"], "gamepad": ["x", "righttrigger"], "onScreen": ["Fire4"]}},
//    "axes": {"Horizontal": {"negative": ["A", "Left"], "positive": ["D", "Right"], "gamepad": ["leftx"],
//                            "gamepadNegative": ["dpleft"], "gamepadPositive": ["dpright"],
//                            "onScreen": ["MoveX"], "deadZone": 0.2}}}
//
// Keys are named as the keyboard's physical keys ("A", "Space", "Left Ctrl", "Escape", "Up"; any case),
// so the layout of the player's keyboard does not move them. Gamepad buttons are "a", "b", "x", "y",
// "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown",
// "dpleft", "dpright"; gamepad axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
// with a leading "-" to turn one round (sticks read down as positive). An axis in a button's "gamepad"
// list holds the button while pushed past half way. "onScreen" names the on-screen controls that drive
// the input; the controls set them through Input::setOnScreenButton / setOnScreenAxis.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GamepadAxisUse {
    int axis = 0;
    bool inverted = false;
};

struct ButtonMapping {
    std::string name;
    std::vector<int> keys; // physical key codes
    std::vector<int> gamepadButtons;
    std::vector<GamepadAxisUse> gamepadAxes;
    std::vector<std::string> onScreen;
};

struct AxisMapping {
    std::string name;
    std::vector<int> negativeKeys, positiveKeys;
    std::vector<int> negativeButtons, positiveButtons; // gamepad buttons
    std::vector<GamepadAxisUse> gamepadAxes;
    std::vector<std::string> onScreen;
    float deadZone = 0.15f;
};

struct InputSettings {
    std::vector<ButtonMapping> buttons;
    std::vector<AxisMapping> axes;

    // Throws ContentError naming `label` and the entry when the text is not a settings file.
    static InputSettings parse(std::string_view json, const std::string& label);
    // A missing file gives no named inputs (logged); a broken one throws ContentError.
    static InputSettings read(const std::filesystem::path& file);
    // As read, but a broken file is logged as an error and gives no named inputs: the game still starts.
    static InputSettings load(const std::filesystem::path& file);

    int buttonIndex(std::string_view name) const; // -1 when there is none
    int axisIndex(std::string_view name) const;
};

// Physical key and gamepad names as the settings file writes them; -1 for a name that is none.
int keyCode(std::string_view name);
int gamepadButtonCode(std::string_view name);
int gamepadAxisCode(std::string_view name);

} // namespace platform
