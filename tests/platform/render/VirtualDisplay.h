#pragma once
// A private X server and a child process to draw in, for the tests that open a real window: the display and
// the GL driver never touch the rest of the suite.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>

namespace testing_support {

// A private X server, so the test needs no desktop and leaves none behind.
class VirtualDisplay {
  public:
    // The display name, or "" with `why` set.
    std::string start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return {};
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb could not be started (is the xvfb package installed?)";
            stop();
            return {};
        }
        return ":" + number;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~VirtualDisplay() { stop(); }

  private:
    pid_t pid_ = -1;
};

// Runs `work` in a child process on the display with software GL; "" when it succeeded, else what failed.
inline std::string inChild(const std::string& display, const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::string problem;
        try {
            problem = work();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        [[maybe_unused]] auto written = write(fds[1], problem.data(), problem.size());
        _exit(problem.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::string problem;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;)
        problem.append(buffer.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the drawing process died: " + problem;
    if (WEXITSTATUS(status) != 0 && problem.empty()) return "the drawing process failed";
    return problem;
}

} // namespace testing_support
