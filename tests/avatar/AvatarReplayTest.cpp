// A game of driving the avatar, recorded by the game itself, replays headless to the same place on the
// same frame: the start point drawn at random, the walk, the jump, the sprint and a transformation.
#include "../support/RunGame.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace avatar_replay_test {
namespace {

using testing_support::TempFolder;
using testing_support::writeFile;

using testing_support::GameRun;

// Headless, standard error left out.
GameRun runGame(const std::string& flags) {
    return testing_support::runGame("--headless " + flags + " 2>/dev/null");
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The answers of the queries at the end of a run's output.
std::string lastLines(const std::string& output, int n) {
    std::size_t at = output.size();
    for (int i = 0; i <= n && at != std::string::npos && at > 0; ++i)
        at = output.rfind('\n', at - 1);
    return at == std::string::npos ? output : output.substr(at + 1);
}

constexpr const char* queries = "get /deerPlayer.position\nget /deerPlayer.active\nget frame\n";

TEST(AvatarReplayTest, ARecordedDriveReplaysToTheSamePlaceOnTheSameFrame) {
    TempFolder folder;
    const auto played = folder.path() / "play.txt";
    const auto recorded = folder.path() / "recorded.txt";
    writeFile(played, std::string(R"(set @Preferences.Mode 4
load GamePlay
step 3
press /Canvas/StoryPanels/Common/Ok
step 1
press /Canvas/LevelStartPanel/Play
step 2
axis Vertical 1
axis Horizontal 0.4
step 40
button Sprint down
step 30
button Jump down
step 2
button Jump up
step 30
button Sprint up
axis Horizontal 0
axis Vertical 0
# Free mode keeps the form buttons hidden (forms come with the power offers): the key taps this one.
set /Canvas/Hud/RobotControls/Buttons/ToDeer.active true
button TransformDeer down
step 2
button TransformDeer up
step 360
axis Vertical -0.7
dt 0.05
step 25
axis Vertical 0
)") + queries);
    const GameRun original = runGame("--seed 7 --data-dir " + (folder.path() / "a").string() + " --script " +
                                     played.string() + " --record " + recorded.string());
    ASSERT_EQ(original.status, 0) << original.output;
    const std::string wanted = lastLines(original.output, 3);
    ASSERT_NE(wanted.find("true"), std::string::npos) << "the drive ends in deer form: " << wanted;

    std::string script = readAll(recorded);
    ASSERT_EQ(script.rfind("# seed 7", 0), 0u) << script.substr(0, 40);
    writeFile(folder.path() / "replay.txt", script + queries);
    const GameRun replay = runGame("--seed 7 --data-dir " + (folder.path() / "b").string() + " --script " +
                                   (folder.path() / "replay.txt").string());
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(lastLines(replay.output, 3), wanted);

    // Other seeds draw other start points: the seed is part of what the recording replays.
    bool elsewhere = false;
    for (const char* seed : {"8", "9", "10"}) {
        const GameRun other =
            runGame(std::string("--seed ") + seed + " --data-dir " + (folder.path() / seed).string() +
                    " --script " + (folder.path() / "replay.txt").string());
        elsewhere = elsewhere || lastLines(other.output, 3) != wanted;
    }
    EXPECT_TRUE(elsewhere);
}

} // namespace
} // namespace avatar_replay_test
