/*
 * Checks how the input settings are read: that the game's own file defines the inputs it needs,
 * how key and gamepad names turn into codes, and what errors a bad file gives. Mistakes go through
 * parse, which takes the text and the file name to show in the error, while load reads from a
 * path.
 */
#include "platform/input/InputSettings.h"
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::InputSettings;

TEST(InputSettings, TheShippedFileNamesTheGamesInputs) {
    const InputSettings s =
        InputSettings::load(std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "input.json");
    for (const char* button : {"Fire4", "Jump", "Pause"})
        EXPECT_GE(s.buttonIndex(button), 0) << button;
    for (const char* axis : {"Horizontal", "Vertical"})
        EXPECT_GE(s.axisIndex(axis), 0) << axis;
    const auto& fire = s.buttons[static_cast<std::size_t>(s.buttonIndex("Fire4"))];
    EXPECT_THAT(fire.onScreen, ::testing::Contains("Fire4")) << "the on-screen fire button drives it";
}

TEST(InputSettings, KeyAndGamepadNamesAreThePhysicalKeysInAnyCase) {
    EXPECT_EQ(platform::keyCode("space"), platform::keyCode("Space"));
    EXPECT_NE(platform::keyCode("Left Ctrl"), -1);
    EXPECT_NE(platform::keyCode("A"), platform::keyCode("B"));
    // A misspelt name and an empty one both give -1, which the parser reports as an unknown key.
    EXPECT_EQ(platform::keyCode("Spaec"), -1);
    EXPECT_EQ(platform::keyCode(""), -1);
    EXPECT_NE(platform::gamepadButtonCode("start"), -1);
    // Buttons and axes have separate sets of names: leftx is an axis, so only the axis lookup
    // knows it.
    EXPECT_EQ(platform::gamepadButtonCode("leftx"), -1);
    EXPECT_NE(platform::gamepadAxisCode("leftx"), -1);
}

TEST(InputSettings, MistakesNameTheFileAndTheEntry) {
    // A button's gamepad list takes buttons or axes, an axis's gamepad list only axes, and
    // gamepadPositive only buttons. A dead zone of 1 is refused, as it would leave a stick no
    // travel. The unfinished text is 13 characters long, so its error is at column 14, and 1e999
    // is beyond the largest double.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"buttons": {"Jump": {"keys": ["Spaec"]}}})",
         "input.json: buttons.Jump.keys[0]: unknown key \"Spaec\""},
        {R"({"buttons": {"Jump": {"keys": "Space"}}})",
         "input.json: buttons.Jump.keys: expected an array of names"},
        {R"({"buttons": {"Jump": {"gamepad": ["z"]}}})",
         "input.json: buttons.Jump.gamepad[0]: unknown gamepad button or axis \"z\""},
        {R"({"buttons": {"Jump": {"key": ["Space"]}}})", "input.json: buttons.Jump.key: unknown key"},
        {R"({"axes": {"Horizontal": {"gamepad": ["a"]}}})",
         "input.json: axes.Horizontal.gamepad[0]: unknown gamepad axis \"a\""},
        {R"({"axes": {"Horizontal": {"gamepadPositive": ["leftx"]}}})",
         "axes.Horizontal.gamepadPositive[0]: unknown gamepad button \"leftx\""},
        {R"({"axes": {"Horizontal": {"deadZone": 1}}})",
         "axes.Horizontal.deadZone: expected a number from 0"},
        {R"({"buttons": {"Move": {}}, "axes": {"Move": {}}})", "buttons.Move: is also the name of an axis"},
        {R"({"buttons": []})", "input.json: buttons: expected an object of named buttons"},
        {R"({"button": {}})", "input.json: settings.button: unknown key"},
        {R"({"buttons": {)", "input.json: line 1, column 14: syntax error"},
        {R"({"buttons": {"Jump": {}, "Jump": {}}})", "input.json: buttons.Jump: duplicate key \"Jump\""},
        {R"({"buttons": {"": {}}})", "input.json: buttons.: a button needs a name"},
        {R"({"axes": {"Horizontal": {"deadZone": 1e999}}})",
         "input.json: axes.Horizontal.deadZone: number overflow"},
    };
    for (const auto& c : cases) {
        try {
            InputSettings::parse(c.json, "input.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const platform::ContentError& e) {
            // Compared as a part of the message, since some cases give only its end without the
            // file name.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.json;
        }
    }
}

TEST(InputSettings, AMissingFileGivesNoNamedInputs) {
    // A file that is not there is no error, unlike one with mistakes: the result is simply empty.
    const InputSettings s = InputSettings::load("/nonexistent/input.json");
    EXPECT_TRUE(s.buttons.empty());
    EXPECT_TRUE(s.axes.empty());
}

} // namespace
