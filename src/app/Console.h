#pragma once
// The console: one command a line, one answer a line (ok, a value, or "error: " and the reason). Scripts,
// tests, benchmarks and people debugging drive the game through it.
#include "app/Expression.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

class Recorder;

struct Reply {
    bool ok = true;
    std::string text; // "ok", a printed value, or the reason of an error

    // One printable line whatever the command quoted: control characters (a NUL, a newline) read as \u0000.
    std::string line() const;
};

// Control characters written JSON-style (\u0000), so what a reply quotes can neither cut it nor split it.
std::string escapeControls(const std::string& text, bool keepTabs = false);

class Console {
  public:
    // Writes a PNG of the current frame: "" when written, else what went wrong.
    using Screenshot = std::function<std::string(const std::string& file)>;

    // frameSeconds: the real time each frame stands for (1/60 s in scripted runs). `afterFrame` runs after
    // every frame (an offscreen window draws it); no `screenshot` means a headless run.
    Console(platform::Engine& engine, double frameSeconds, std::function<void()> afterFrame = {},
            Screenshot screenshot = {});

    // Longer lines are refused unread: no command needs more, and a runaway one would cost the run.
    static constexpr std::size_t maxLineBytes = 64 * 1024;
    // A day of game time: at 60 frames a second for step, in seconds for run and until.
    static constexpr long long maxStepFrames = 5'184'000;
    static constexpr double maxRunSeconds = 86'400;

    // Empty lines and lines starting with '#' are no commands.
    static bool isCommand(const std::string& line);
    Reply execute(const std::string& line);
    bool quit() const { return quit_; }
    // From now on every command that changes the game, and every frame, is written to `recorder`.
    void record(Recorder* recorder) { recorder_ = recorder; }
    // The real time each following frame stands for (the `dt` command sets it).
    double frameSeconds() const { return frameSeconds_; }

    // Fingers the console can put down, and the longest frame `dt` takes.
    static constexpr int maxFinger = 9;
    static constexpr double maxFrameSeconds = 0.1;

  private:
    Reply run(const std::string& line);
    void runFrames(long long count);
    void frame();
    Reply until(const std::vector<std::string>& args);
    Reply expect(const std::vector<std::string>& args);
    Reply call(const std::vector<std::string>& args);
    Reply press(const std::string& path);
    Reply slide(const std::vector<std::string>& args);
    Reply ad(const std::vector<std::string>& args);
    Reply events();
    Reply button(const std::vector<std::string>& args);
    Reply axis(const std::vector<std::string>& args);
    Reply touch(const std::vector<std::string>& args);
    Reply release();
    Reply frameTime(const std::vector<std::string>& args);
    std::string inputName(const std::string& token) const;
    double parseSeconds(const std::string& command, const std::string& text) const;

    platform::Engine& engine_;
    ExpressionEvaluator evaluator_;
    double frameSeconds_;
    std::function<void()> afterFrame_;
    Screenshot screenshot_;
    bool quit_ = false;
    Recorder* recorder_ = nullptr;
    std::map<int, glm::vec2> fingers_; // fingers the console holds down, in reference coordinates
};

// Splits a command line on spaces, keeping "quoted strings" and (vector, literals) whole.
std::vector<std::string> tokenize(const std::string& line);

} // namespace app
