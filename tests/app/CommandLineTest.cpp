// The binary's answers to command-line mistakes: a clear message naming the flag, and exit status 2.
#include "app/CommandLine.h"
#include "../support/RunGame.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Standard output and error together.
testing_support::GameRun runGame(const std::string& flags) {
    // The redirection is part of the command text, so a message is found whichever stream it was
    // written to.
    return testing_support::runGame(flags + " 2>&1");
}

// One run of the binary: the arguments, the exact exit status and a fragment that must occur
// somewhere in the output.
struct FlagCase {
    const char* flags;
    int status;
    const char* message;
};

class CommandLineTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CommandLineTest, AnswersWithItsStatusAndAMessageNamingTheProblem) {
    const testing_support::GameRun r = runGame(GetParam().flags);
    EXPECT_EQ(r.status, GetParam().status) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// The unreadable scripts fail at different points: the first path does not exist, a directory
// cannot be read as a file, and /proc/self/mem, a Linux path, opens but fails on reading. The
// unknown scene ends with 1, not 2, because its flags are well formed. The version row checks only
// the leading "0.", so later 0.x releases still pass.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineTest,
    ::testing::Values(FlagCase{"--bogus", 2, "unknown flag \"--bogus\""},
                      FlagCase{"--headless --seed abc", 2, "--seed takes a whole number"},
                      FlagCase{"--headless --seed -3", 2, "--seed takes a whole number"},
                      FlagCase{"--headless --seed", 2, "--seed needs a value"},
                      FlagCase{"--headless --ads bogus", 2, "--ads takes desktop, present, absent or empty"},
                      FlagCase{"--script x.txt", 2, "--script needs --headless or --offscreen"},
                      FlagCase{"--headless --script a --console", 2, "cannot be used together"},
                      FlagCase{"--headless --script /nonexistent/x.txt", 2,
                               "error: cannot read script /nonexistent/x.txt: No such file or directory"},
                      FlagCase{"--headless --script /", 2, "error: cannot read script /: Is a directory"},
                      FlagCase{"--headless --script /proc/self/mem", 2,
                               "error: cannot read script /proc/self/mem: Input/output error"},
                      FlagCase{"--headless --content-dir /nonexistent", 2, "no content at /nonexistent"},
                      FlagCase{"--headless --data-dir /tmp --scene Nope --console", 1,
                               "no scene named \"Nope\""},
                      FlagCase{"--help", 0, "--data-dir DIR"}, FlagCase{"--help", 0, "--verbose"},
                      FlagCase{"--version", 0, "stagshift 0."}));

// A free-mode start as a player makes it, with the navigation mesh built: in normal play standard error
// carries only warnings and errors; --verbose adds the informational lines.
TEST(CommandLineVerbose, InformationalLinesOnlyWithVerbose) {
    testing_support::TempFolder folder;
    const auto script = folder.path() / "start.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game reads it. The steps between the two presses matter: the level-start panel is
    // held hidden behind the story card and comes back only in a frame after the card closes.
    std::ofstream(script)
        << "set @Preferences.Mode 4\nload GamePlay\nstep 2\npress /Canvas/StoryPanels/Common/Ok\n"
           "step 2\npress /Canvas/LevelStartPanel/Play\nstep 60\n";
    // The data folder is the temporary one, which keeps the player's own saved progress out of the
    // test.
    const std::string flags =
        "--headless --data-dir " + folder.path().string() + " --script " + script.string();
    // Standard error alone.
    const testing_support::GameRun quiet = testing_support::runGame(flags + " 2>&1 >/dev/null");
    // A failed run stops the test here, so its output is not judged as that of a normal start.
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const testing_support::GameRun verbose = testing_support::runGame(flags + " --verbose 2>&1 >/dev/null");
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    // This line proves that the navigation mesh was built in this start, so the quiet run's
    // silence is not just a start that did nothing.
    EXPECT_NE(verbose.output.find("navigation mesh for GamePlay"), std::string::npos) << verbose.output;
    EXPECT_EQ(verbose.output.find("already set up"), std::string::npos)
        << "the level is set up once a start: " << verbose.output;
}

// A window plays with the desktop stand-in unless told; scripts keep every ad.
TEST(CommandLineAds, DefaultIsDesktopInAWindowAndPresentForScriptsAndAFlagWins) {
    // These cases call the parser directly, without starting the binary, so no window is needed to
    // test the windowed default.
    struct Case {
        std::vector<std::string> args;
        const char* ads;
    };
    // The last two rows each give the value opposite to their mode's default: a window would get
    // desktop but is told present, and a headless run would get present but is told desktop.
    const Case cases[] = {{{}, "desktop"},
                          {{"--headless"}, "present"},
                          {{"--offscreen"}, "present"},
                          {{"--ads", "present"}, "present"},
                          {{"--headless", "--ads", "desktop"}, "desktop"}};
    for (const Case& c : cases)
        EXPECT_EQ(app::parseCommandLine(c.args).ads, c.ads) << testing::PrintToString(c.args);
}

} // namespace
