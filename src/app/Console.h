#pragma once
// The console: one command a line, one answer a line (ok, a value, or "error: " and the reason). Scripts,
// tests, benchmarks and people debugging drive the game through it.
#include "app/Expression.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

struct Reply {
    bool ok = true;
    std::string text; // "ok", a printed value, or the reason of an error

    std::string line() const { return ok ? text : "error: " + text; }
};

class Console {
public:
    // frameSeconds: the real time each frame stands for (1/60 s headless).
    Console(platform::Engine& engine, double frameSeconds);

    // Empty lines and lines starting with '#' are no commands.
    static bool isCommand(const std::string& line);
    Reply execute(const std::string& line);
    bool quit() const { return quit_; }

private:
    void runFrames(long long count);
    Reply until(const std::vector<std::string>& args);
    Reply expect(const std::vector<std::string>& args);
    Reply call(const std::vector<std::string>& args);
    Reply press(const std::string& path);
    Reply slide(const std::vector<std::string>& args);
    Reply ad(const std::vector<std::string>& args);
    Reply events();
    double parseSeconds(const std::string& text) const;

    platform::Engine& engine_;
    ExpressionEvaluator evaluator_;
    double frameSeconds_;
    bool quit_ = false;
};

// Splits a command line on spaces, keeping "quoted strings" and (vector, literals) whole.
std::vector<std::string> tokenize(const std::string& line);

} // namespace app
