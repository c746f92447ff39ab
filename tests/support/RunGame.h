#pragma once
// Runs the real game binary with the given arguments (and shell redirections), standard input closed, and
// hands back its exit status and what it printed on standard output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct GameRun {
    int status = -1; // the exit status, or -1 when the game did not exit normally
    std::string output;
};

inline GameRun runGame(const std::string& arguments) {
    const std::string command = std::string(STAGSHIFT_BINARY) + " " + arguments + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    GameRun run;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int raw = pipe ? pclose(pipe) : -1;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace testing_support
