// The content check run as a level designer runs it: every bad file is listed, whatever is wrong with it,
// and the check goes on to the next.
#include "../../support/RunGame.h"
#include "../../support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;

// One run meets seven faults, each in a file of its own, so a check that stopped at the first
// failure would miss the later messages.
TEST(ContentCheck, ListsEveryBadFileAndExitsOne) {
    testing_support::TempFolder content;
    const auto& root = content.path();
    testing_support::writeFile(root / "scenes" / "Good.json", R"({"objects": [{"name": "A"}]})");
    // 1e999 is past the largest double, about 1.8e308, so no numeric field can hold it, whatever
    // its own range.
    testing_support::writeFile(root / "scenes" / "Huge.json",
                               R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})");
    // The link names itself, so following it never reaches a file and opening it fails. That
    // covers a read failure, as opposed to bad text inside a file.
    std::filesystem::create_symlink("Loop.json", root / "scenes" / "Loop.json");
    testing_support::writeFile(root / "templates" / "T.json",
                               R"({"object": {"name": "T", "children": [{"template": "T"}]}})");
    testing_support::writeFile(root / "models" / "M.json",
                               R"({"parts": [{"name": "a", "mesh": "box", "scale": [1e999, 1, 1]}]})");
    // 1500000000 fits a 32-bit int, so it is the range of 3 to 64 that has to refuse it.
    testing_support::writeFile(root / "sprites" / "S.json",
                               R"({"shapes": [{"shape": "star", "tips": 1500000000}]})");
    testing_support::writeFile(root / "animations" / "C.json",
                               R"({"entry": "I", "states": {"I": {"clip": {"length": 1e999}}}})");
    testing_support::writeFile(root / "input.json", R"({"axes": {"H": {"deadZone": 1e999}}})");

    // 2>&1 joins standard error to the captured output, so the messages are found whichever stream
    // they go to.
    const testing_support::GameRun run =
        testing_support::runGame("--check-content --content-dir " + root.string() + " 2>&1");
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_THAT(output,
                HasSubstr("error: content/scenes/Huge.json: objects[0].position[1]: number overflow"));
    EXPECT_THAT(output, HasSubstr("error: content/scenes/Loop.json: cannot be read"));
    // The second T is the unnamed child, which the path shows by its template's name.
    EXPECT_THAT(output, HasSubstr("error: content/templates/T.json: /T/T: template: template cycle: T"));
    EXPECT_THAT(output, HasSubstr("error: content/models/M.json: parts[0].scale[0]: number overflow"));
    EXPECT_THAT(output,
                HasSubstr("error: sprites/S.json: shapes[0].tips: expected a whole number from 3 to 64"));
    EXPECT_THAT(output, HasSubstr("error: content/animations/C.json: states.I.clip.length: number overflow"));
    EXPECT_THAT(output, HasSubstr("error: input.json: axes.H.deadZone: number overflow"));
    EXPECT_THAT(output, ::testing::Not(HasSubstr("Good.json"))) << "a good file gives no message";
}

} // namespace
