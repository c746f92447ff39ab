#pragma once
// `--record FILE`: the game played, written as a console script that replays it frame for frame with
// `stagshift --headless --seed N --script FILE`. The file opens with "# seed N" and a `load` of the start
// scene; then come the commands that change the game, in order, with each run of frames as one `step N`.
//
// A console run hands over every command that changes the game (queries are left out). A window hands
// over each frame: its time when it changed, the named buttons and axes that changed and every finger,
// then the frame itself.
#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace platform {
class InputState;
class InputSystem;
} // namespace platform

namespace app {

class Recorder {
  public:
    // Throws std::runtime_error naming the file when it cannot be written.
    Recorder(const std::filesystem::path& file, std::uint64_t seed, const std::string& startScene);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // One console command, as it will be replayed.
    void command(const std::string& line);
    void frames(long long count);

    // ---- A window's frames ----
    // The frame time that will be run: the measured one, as the recording writes it, so the replay
    // runs exactly the same one. Writes it when it changed, and the named inputs that changed.
    double beforeFrame(const platform::InputState& input, double measuredSeconds);
    // A finger as the touch route saw it (window pixels); fingers beyond 0 to 9 are not written.
    void touch(int finger, glm::vec2 pixels, const char* phase);

    // Whether everything written so far reached the file.
    bool good() const { return static_cast<bool>(out_); }
    const std::filesystem::path& file() const { return file_; }

  private:
    void flushSteps();
    void write(const std::string& line);

    std::filesystem::path file_;
    std::ofstream out_;
    long long pendingSteps_ = 0;
    double lastSeconds_ = 1.0 / 60.0;
    std::vector<bool> buttons_;
    std::vector<float> axes_;
};

// In a window: every finger is written as the touch route sees it, in the order they come, before it goes
// on along the route `input` has now.
void recordTouches(platform::InputSystem& input, Recorder& recorder);

// A number as a console command reads it back to the same float.
std::string exactNumber(double value);

} // namespace app
