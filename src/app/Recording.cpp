#include "app/Recording.h"

#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasLayout.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace app {

std::string exactNumber(double value) {
    char text[40];
    // Nine significant digits bring every float back unchanged.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

namespace {
// A name with a space ("Mouse X") is quoted, as the console reads it.
std::string quoted(const std::string& name) {
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}
} // namespace

Recorder::Recorder(const std::filesystem::path& file, std::uint64_t seed, const std::string& startScene)
    : file_(file), out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
    write("# seed " + std::to_string(seed));
    write("load " + quoted(startScene));
}

Recorder::~Recorder() {
    flushSteps();
    out_.flush();
}

void Recorder::write(const std::string& line) {
    out_ << line << '\n';
}

void Recorder::flushSteps() {
    if (pendingSteps_ == 0) return;
    write(pendingSteps_ == 1 ? "step" : "step " + std::to_string(pendingSteps_));
    pendingSteps_ = 0;
    // A game that is killed keeps what it played up to its last command.
    out_.flush();
}

void Recorder::command(const std::string& line) {
    flushSteps();
    write(line);
}

void Recorder::frames(long long count) {
    pendingSteps_ += count;
}

double Recorder::beforeFrame(const platform::InputState& input, double measuredSeconds) {
    // Written to the microsecond, and run as written; the console takes no frame shorter than that.
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", std::clamp(measuredSeconds, 0.000001, 0.1));
    const double seconds = std::strtod(text, nullptr);
    if (seconds != lastSeconds_) {
        command(std::string("dt ") + text);
        lastSeconds_ = seconds;
    }
    const platform::InputSettings& settings = input.settings();
    buttons_.resize(settings.buttons.size(), false);
    axes_.resize(settings.axes.size(), 0.0f);
    for (std::size_t i = 0; i < settings.buttons.size(); ++i) {
        const std::string& name = settings.buttons[i].name;
        const bool held = input.button(name);
        // Pressed and let go between two frames: both edges, so the frame still sees the press.
        if (!held && !buttons_[i] && input.buttonDown(name)) {
            command("button " + quoted(name) + " down");
            command("button " + quoted(name) + " up");
        } else if (held != buttons_[i]) {
            command("button " + quoted(name) + (held ? " down" : " up"));
        }
        buttons_[i] = held;
    }
    for (std::size_t i = 0; i < settings.axes.size(); ++i) {
        const std::string& name = settings.axes[i].name;
        const float value = input.axis(name);
        if (value != axes_[i]) command("axis " + quoted(name) + " " + exactNumber(value));
        axes_[i] = value;
    }
    frames(1);
    return seconds;
}

void Recorder::touch(int finger, glm::vec2 pixels, const char* phase) {
    if (finger < 0 || finger > 9) return;
    // The console takes the 1280 x 720 reference frame, whatever the window's size.
    const glm::vec2 origin = platform::ui::referenceToPixels({0, 0});
    const glm::vec2 span = platform::ui::referenceToPixels({1280, 720}) - origin;
    // Worked in double, and left alone on a screen of the reference size, so the replay lands on the same
    // pixel.
    const glm::vec2 at =
        span == glm::vec2(1280, 720) && origin == glm::vec2(0.0f)
            ? pixels
            : glm::vec2(glm::dvec2(pixels - origin) / glm::dvec2(span) * glm::dvec2(1280, 720));
    command("touch " + std::to_string(finger) + " " + exactNumber(at.x) + " " + exactNumber(at.y) + " " +
            phase);
}

void recordTouches(platform::InputSystem& input, Recorder& recorder) {
    const platform::TouchRoute inner = input.touchRoute();
    Recorder* r = &recorder;
    input.setTouchRoute({
        [inner, r](int id, glm::vec2 p) {
            r->touch(id, p, "down");
            return inner.down && inner.down(id, p);
        },
        [inner, r](int id, glm::vec2 p) {
            r->touch(id, p, "move");
            if (inner.moved) inner.moved(id, p);
        },
        [inner, r](int id, glm::vec2 p) {
            r->touch(id, p, "up");
            if (inner.up) inner.up(id, p);
        },
        [inner, r](int id) {
            // The window lost its fingers (focus went away): every input lets go.
            r->command("release");
            if (inner.cancelled) inner.cancelled(id);
        },
    });
}

} // namespace app
