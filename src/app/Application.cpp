#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/Recording.h"
#include "app/StandardServices.h"
#include "app/WindowedGame.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Model.h"
#include "platform/services/AdMediation.h"
#include "platform/services/NoticePanel.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Sprite.h"
#include "progress/Preferences.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr double headlessFrame = 1.0 / 60.0;
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
    stopRequested = 1;
}

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The installed content beside the binary, else the source tree it was built from.
fs::path findContent() {
    const fs::path here = executableFolder();
    for (const fs::path& candidate : {here / "content", here / ".." / "share" / "stagshift" / "content"}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return STAGSHIFT_SOURCE_CONTENT_DIR;
}

int checkContent(platform::Engine& engine) {
    auto& content = engine.content();
    int mistakes = 0;
    // One file's mistake, whatever threw it, is reported and the check goes on to the next file.
    auto check = [&](const std::string& label, const auto& run) {
        try {
            run();
        } catch (const platform::ContentError& e) {
            std::printf("error: %s\n", e.what());
            ++mistakes;
        } catch (const std::exception& e) {
            std::printf("error: %s: %s\n", label.c_str(), e.what());
            ++mistakes;
        }
    };
    std::vector<std::string> problems;
    const auto scenes = content.sceneNames(&problems);
    const auto templates = content.templateNames(&problems);
    for (const std::string& name : scenes)
        check(content.sceneLabel(name), [&] { content.buildScene(name); });
    for (const std::string& name : templates)
        check(content.templateLabel(name), [&] { content.checkTemplate(name); });
    std::error_code ec;
    if (auto* animations = engine.service<platform::AnimationLibrary>();
        animations && fs::is_directory(engine.options().contentDir / "animations", ec)) {
        fs::directory_iterator it(engine.options().contentDir / "animations", ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            const std::string name = it->path().stem().string();
            check(platform::AnimationLibrary::label(name), [&] { animations->controller(name); });
        }
        if (ec) problems.push_back("content/animations: cannot be listed (" + ec.message() + ")");
    }
    for (const std::string& p : platform::ui::checkSpriteFolder(engine.options().contentDir / "sprites"))
        problems.push_back(p);
    for (const std::string& p : platform::checkModelFolder(content))
        problems.push_back(p);
    if (fs::exists(engine.options().contentDir / "input.json", ec))
        check("input.json",
              [&] { platform::InputSettings::read(engine.options().contentDir / "input.json"); });
    for (const std::string& problem : problems) {
        std::printf("error: %s\n", problem.c_str());
        ++mistakes;
    }
    if (mistakes) return 1;
    std::printf("content ok: %zu scenes, %zu templates\n", scenes.size(), templates.size());
    return 0;
}

// Lines from a file descriptor. Unlike a stream it tells a failed read (a folder, /proc/self/mem) from the
// end of the input, and it never holds more of a line than a command may be long.
class LineSource {
  public:
    explicit LineSource(int fd) : fd_(fd) {}
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;
    ~LineSource() {
        if (fd_ > 0) ::close(fd_);
    }

    enum class Result { Line, End, Failed };
    // Reads ahead so that input that cannot be read at all (a folder) is known before anything starts.
    bool readAhead() {
        while (begin_ == end_ && !atEnd_) {
            const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error_ = errno;
                return false;
            }
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
            atEnd_ = got == 0;
        }
        return true;
    }
    // A line longer than `limit` comes back cut to limit + 1 bytes; the rest of it is skipped on the next
    // call.
    Result next(std::string& line, std::size_t limit) {
        line.clear();
        bool started = false;
        for (;;) {
            if (begin_ == end_) {
                atEnd_ = false;
                if (!readAhead()) return Result::Failed;
                if (atEnd_) return started ? Result::Line : Result::End;
            }
            if (!skipping_) started = true;
            const char* from = buffer_.data() + begin_;
            const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
            const std::size_t take = newline ? static_cast<std::size_t>(newline - from) : end_ - begin_;
            if (!skipping_) line.append(from, std::min(take, limit + 1 - line.size()));
            begin_ += newline ? take + 1 : take;
            if (newline && skipping_) {
                skipping_ = false;
                started = false;
                continue;
            }
            if (newline) return Result::Line;
            if (!skipping_ && line.size() > limit) {
                skipping_ = true;
                return Result::Line;
            }
        }
    }
    std::string error() const { return std::strerror(error_); }

  private:
    int fd_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t begin_ = 0, end_ = 0;
    bool skipping_ = false;
    bool atEnd_ = false;
    int error_ = 0;
};

// `source` names the input in messages: the script's path, or "stdin".
int runCommands(Console& console, LineSource& in, const std::string& source, bool isScript) {
    std::string line;
    int lineNumber = 0;
    for (;;) {
        const LineSource::Result got = in.next(line, Console::maxLineBytes);
        if (got == LineSource::Result::End) break;
        if (got == LineSource::Result::Failed) {
            std::cerr << "error: cannot read " << (isScript ? "script " : "") << source << ": " << in.error()
                      << "\n";
            return 2;
        }
        ++lineNumber;
        if (!Console::isCommand(line)) continue;
        const Reply reply = console.execute(line);
        std::cout << reply.line() << std::endl;
        if (!reply.ok && isScript) {
            constexpr std::size_t shown = 200;
            std::cerr << source << ":" << lineNumber << ": " << escapeControls(line.substr(0, shown))
                      << (line.size() > shown ? "..." : "") << "\n";
            return 1;
        }
        if (console.quit()) break;
    }
    return 0;
}

} // namespace

int runApplication(const std::vector<std::string>& args) {
    CommandLine cl;
    try {
        cl = parseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "stagshift: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("stagshift %s\n", STAGSHIFT_VERSION);
        return 0;
    }

    platform::EngineOptions options;
    platform::log::setVerbose(cl.verbose);
    options.headless = cl.headless || cl.checkContent;
    // An offscreen run has a (hidden) window but never a sound device.
    platform::Audio::useSilentBackend(cl.offscreen);
    options.contentDir = cl.contentDir ? *cl.contentDir : findContent();
    options.dataDir = cl.dataDir ? *cl.dataDir : platform::defaultDataFolder();
    options.seed = cl.seed ? *cl.seed : (cl.headless ? 1 : static_cast<std::uint64_t>(std::time(nullptr)));
    addStandardServices(options, *platform::parseAdAvailability(cl.ads));
    {
        std::error_code ec;
        if (!fs::is_directory(options.contentDir / "scenes", ec)) {
            std::fprintf(stderr, "stagshift: no content at %s (missing scenes folder)\n",
                         options.contentDir.c_str());
            return 2;
        }
    }

    // A script that cannot be read stops the run before anything starts.
    int scriptFd = 0;
    if (cl.script) {
        scriptFd = ::open(cl.script->c_str(), O_RDONLY | O_CLOEXEC);
        if (scriptFd < 0) {
            std::fprintf(stderr, "error: cannot read script %s: %s\n", cl.script->c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    LineSource input(scriptFd);
    if (cl.script && !input.readAhead()) {
        std::fprintf(stderr, "error: cannot read script %s: %s\n", cl.script->c_str(), input.error().c_str());
        return 2;
    }

    std::unique_ptr<Recorder> recorder;
    if (cl.record) {
        try {
            recorder = std::make_unique<Recorder>(*cl.record, options.seed, cl.scene);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s: %s\n", e.what(), std::strerror(errno));
            return 2;
        }
    }

    try {
        platform::Engine engine(options);
        if (cl.checkContent) return checkContent(engine);
        Preferences::Instance(); // the progress record is the game's first use of the store
        // Said once, here; the store itself stays quiet about running in memory.
        if (const platform::PreferencesStore& store = engine.require<platform::PreferencesStore>();
            !store.persistent()) {
            if (cl.headless && store.heldByAnotherGame()) {
                std::fprintf(stderr, "stagshift: %s; not starting, as nothing this game did could be saved\n",
                             store.notSavedReason().c_str());
                return 1;
            }
            std::fprintf(stderr, "stagshift: progress will not be saved this run: %s\n",
                         store.notSavedReason().c_str());
            // A player in a window reads no terminal: the same words go on screen until they are put away.
            if (!cl.headless)
                platform::NoticePanel::show(engine,
                                            "Progress will not be saved this run: " + store.notSavedReason());
        }
        if (!cl.headless) {
            // In a window an ad being shown covers the game; it stays over every scene.
            if (platform::SceneObject* panel = engine.instantiate({"AdPanel"}, {}, glm::quat(1, 0, 0, 0)))
                engine.keepAcrossLoads(*panel);
        }
        if (recorder) {
            // A replay starts where every run starts, then loads the recording's first scene: so does this
            // run, and whatever the first load draws or keeps is the same in both.
            engine.loadSceneNow(CommandLine{}.scene);
        }
        engine.loadSceneNow(cl.scene);
        if (cl.script || cl.console) {
            // Offscreen, the hidden window takes its events each frame; a screenshot draws the latest frame.
            std::unique_ptr<platform::GameWindow> window;
            std::function<void()> afterFrame;
            Console::Screenshot screenshot;
            if (cl.offscreen) {
                window = std::make_unique<platform::GameWindow>();
                wireWindow(*window);
                window->open(true);
                afterFrame = [&window] { window->pumpEvents(); };
                screenshot = [&window](const std::string& path) { return window->screenshot(path); };
            }
            Console console(engine, headlessFrame, afterFrame, screenshot);
            console.record(recorder.get());
            if (cl.script) return runCommands(console, input, cl.script->string(), true);
            return runCommands(console, input, "stdin", false);
        }
        if (cl.headless) {
            // Headless with neither script nor console: run until the game quits or a signal stops it.
            std::signal(SIGINT, onStopSignal);
            std::signal(SIGTERM, onStopSignal);
            while (!stopRequested && !engine.quitRequested())
                engine.frame(headlessFrame);
            return 0;
        }
        if (!recorder) return runWindowedGame(engine, cl.offscreen);
        auto& input = engine.require<platform::InputSystem>();
        recordTouches(input, *recorder);
        return runWindowedGame(engine, cl.offscreen, {}, [&](double measured) {
            return recorder->beforeFrame(input.state(), measured);
        });
    } catch (const platform::WindowError& e) {
        std::fprintf(stderr, "stagshift: no window: %s (run with --headless to play without one)\n",
                     e.what());
        return 1;
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stagshift: %s\n", e.what());
        return 1;
    }
}

} // namespace app
