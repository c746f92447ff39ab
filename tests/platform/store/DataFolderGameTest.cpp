// The game binary on a data folder another game holds, or on one nobody may write: one clear message, no
// crash, and nothing the first game saved is lost.
#include "../../support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened reads as an empty string, the same as an empty file.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts matches that do not overlap, since each search resumes behind the previous match: "aa"
// occurs twice in "aaaa". `part` must not be empty, or the search would find the same place for
// ever.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct ScriptRun {
    int status;
    std::string output;
    std::string errors;
};

// Runs the game to its end through the shell and collects both output streams from files. The
// single quotes keep paths with spaces whole, so no path may itself hold a single quote. Script,
// output and error files have fixed names in `work`: a later run there overwrites them, which is
// why the results are read into strings before returning. The status is -1 when the shell did not
// exit normally.
ScriptRun runScript(const fs::path& dataFolder, const fs::path& work, const std::string& script) {
    testing_support::writeFile(work / "script.txt", script);
    const std::string command = std::string(STAGSHIFT_BINARY) + " --headless --data-dir '" +
                                dataFolder.string() + "' --script '" + (work / "script.txt").string() +
                                "' >'" + (work / "out").string() + "' 2>'" + (work / "err").string() +
                                "' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(work / "out"), readAll(work / "err")};
}

// A headless game reading console commands from us, answering on a pipe.
class ConsoleGame {
  public:
    ConsoleGame(const fs::path& dataFolder, const fs::path& errors) {
        std::array<int, 2> in{};
        std::array<int, 2> out{};
        if (pipe(in.data()) != 0 || pipe(out.data()) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            // Once duplicated onto the standard streams the originals must go. If the child kept
            // in[1], it would hold its own input open and never see the end of it.
            for (const int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            execl(STAGSHIFT_BINARY, STAGSHIFT_BINARY, "--headless", "--console", "--data-dir",
                  dataFolder.c_str(), static_cast<char*>(nullptr));
            // Reached only when the binary could not be started. Leaving by _exit skips the exit
            // handlers and destructors copied from the test process, and finish() then returns
            // 127.
            _exit(127);
        }
        close(in[0]);
        // With this copy of the write end left open, a read of the replies would block after the
        // game died instead of meeting the end of the stream.
        close(out[1]);
        commands_ = in[1];
        replies_ = fdopen(out[0], "r");
    }
    ~ConsoleGame() {
        // Covers a test that leaves early through a failed ASSERT: the game is killed, then
        // finish() reaps it and closes the pipes.
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            finish();
        }
    }
    ConsoleGame(const ConsoleGame&) = delete;
    ConsoleGame& operator=(const ConsoleGame&) = delete;

    pid_t pid() const { return pid_; }

    // The one line the game answers; empty once it has gone.
    std::string ask(const std::string& command) {
        const std::string line = command + "\n";
        if (commands_ < 0 || write(commands_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {};
        // One call takes one line of at most 511 characters. A longer reply would come back cut,
        // and its rest would be taken for the answer to the next command.
        std::array<char, 512> reply{};
        if (replies_ == nullptr || std::fgets(reply.data(), reply.size(), replies_) == nullptr) return {};
        std::string text = reply.data();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    // Ends its input and returns its exit status.
    int finish() {
        finished_ = true;
        // Closing the pipe is how the game learns that no more commands come. It has to happen
        // before waitpid, or both sides could wait for each other.
        if (commands_ >= 0) close(commands_);
        commands_ = -1;
        if (replies_ != nullptr) std::fclose(replies_);
        replies_ = nullptr;
        int status = 0;
        // -2 means there was no child to wait for or the wait failed, -1 that the game died from a
        // signal.
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -2;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int commands_ = -1;
    FILE* replies_ = nullptr;
    bool finished_ = false;
};

class DataFolderGameTest : public ::testing::Test {
  protected:
    // Declared ahead of `data`, whose initializer uses its path. `data` itself is only a name
    // here; no folder is made for it.
    testing_support::TempFolder folder{"stagshift-store-game"};
    const fs::path data = folder.path() / "data";
};

TEST_F(DataFolderGameTest, HeadlessSecondGameSaysSoOnceAndExitsLeavingTheFirstGamesProgress) {
    ConsoleGame first(data, folder.path() / "first.err");
    ASSERT_GT(first.pid(), 0);
    // The answer shows that the first game is up and has taken the folder before the second one
    // starts.
    ASSERT_EQ(first.ask("set pref:coins 41"), "ok");

    // Either command would destroy the saved 41, by writing 7 or by clearing it, so the values
    // read later show whether one of them got through.
    const ScriptRun second = runScript(data, folder.path(), "set pref:coins 7\nprefs-reset\n");
    EXPECT_EQ(second.status, 1) << second.errors;
    EXPECT_EQ(second.output, "") << "the second game ran commands";
    EXPECT_EQ(occurrences(second.errors, "another game"), 1u) << second.errors;
    EXPECT_NE(second.errors.find("process " + std::to_string(first.pid())), std::string::npos)
        << second.errors;
    EXPECT_NE(second.errors.find(data.string()), std::string::npos) << second.errors;

    // The first game goes on saving, and what it saved is what the next game reads.
    EXPECT_EQ(first.ask("get pref:coins"), "41");
    EXPECT_EQ(first.ask("set pref:coins 42"), "ok");
    EXPECT_EQ(first.ask("quit"), "ok");
    // Waits for the exit, so the folder is free again when the next run starts.
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(readAll(folder.path() / "first.err"), "");

    const ScriptRun next = runScript(data, folder.path(), "expect pref:coins == 42\n");
    EXPECT_EQ(next.status, 0) << next.output << next.errors;
    EXPECT_EQ(next.errors, "");
}

struct UnwritableCase {
    const char* name;
    fs::path (*folderFor)(const fs::path& blocker);
};

class DataFolderGameUnwritableTest : public DataFolderGameTest,
                                     public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(DataFolderGameUnwritableTest, PlaysInMemoryAfterOneMessage) {
    const fs::path blocker = folder.path() / "blocker";
    testing_support::writeFile(blocker, "not a folder");
    const fs::path dataFolder = GetParam().folderFor(blocker);

    // The script checks set, read and reset within a single run, so status 0 means that the values
    // held in memory although none could be saved.
    const ScriptRun run =
        runScript(dataFolder, folder.path(),
                  "set pref:coins 3\nexpect pref:coins == 3\nprefs-reset\nexpect pref:coins == 0\n"
                  "set preff:volume 0.5\nexpect preff:volume ~= 0.5\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(occurrences(run.errors, "progress will not be saved"), 1u) << run.errors;
    EXPECT_NE(run.errors.find(dataFolder.string()), std::string::npos) << run.errors;
    // In the first two cases the blocker stands in the way of the data folder and must survive
    // with its contents.
    EXPECT_EQ(readAll(blocker), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderGameUnwritableTest,
    ::testing::Values(
        UnwritableCase{"FileInPlaceOfTheFolder", [](const fs::path& blocker) { return blocker; }},
        UnwritableCase{"FolderUnderAFile", [](const fs::path& blocker) { return blocker / "data"; }},
        UnwritableCase{"Proc", [](const fs::path&) { return fs::path("/proc"); }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

} // namespace
