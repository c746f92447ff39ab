#pragma once
// The game's command-line flags.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offscreen = false;
    bool console = false;
    bool checkContent = false;
    bool verbose = false; // informational lines on standard error too, not only warnings and errors
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> record;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::string scene = "Splash";
    // Without --ads: "desktop" in a window, "present" headless and offscreen, where scripts run.
    std::string ads;
};

// Throws std::invalid_argument with a message naming the flag for anything it cannot take.
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

} // namespace app
