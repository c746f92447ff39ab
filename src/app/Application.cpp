#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/StandardServices.h"
#include "app/WindowedGame.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GameWindow.h"
#include "platform/services/AdMediation.h"
#include "platform/store/DataFolder.h"
#include "platform/ui/Sprite.h"
#include "progress/Preferences.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <iostream>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr double headlessFrame = 1.0 / 60.0;
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) { stopRequested = 1; }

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
    const auto scenes = content.sceneNames();
    const auto templates = content.templateNames();
    for (const std::string& name : scenes) {
        try {
            content.buildScene(name);
        } catch (const platform::ContentError& e) {
            std::printf("error: %s\n", e.what());
            ++mistakes;
        }
    }
    for (const std::string& name : templates) {
        try {
            content.checkTemplate(name);
        } catch (const platform::ContentError& e) {
            std::printf("error: %s\n", e.what());
            ++mistakes;
        }
    }
    std::error_code ec;
    if (auto* animations = engine.service<platform::AnimationLibrary>();
        animations && fs::is_directory(engine.options().contentDir / "animations", ec)) {
        for (const auto& entry : fs::directory_iterator(engine.options().contentDir / "animations")) {
            if (entry.path().extension() != ".json") continue;
            try {
                animations->controller(entry.path().stem().string());
            } catch (const platform::ContentError& e) {
                std::printf("error: %s\n", e.what());
                ++mistakes;
            }
        }
    }
    for (const std::string& problem : platform::ui::checkSpriteFolder(engine.options().contentDir / "sprites")) {
        std::printf("error: %s\n", problem.c_str());
        ++mistakes;
    }
    if (mistakes) return 1;
    std::printf("content ok: %zu scenes, %zu templates\n", scenes.size(), templates.size());
    return 0;
}

int runCommands(Console& console, std::istream& in, const std::string& source, bool stopAtError) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!Console::isCommand(line)) continue;
        const Reply reply = console.execute(line);
        std::cout << reply.line() << std::endl;
        if (!reply.ok && stopAtError) {
            std::cerr << source << ":" << lineNumber << ": " << line << "\n";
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
            std::fprintf(stderr, "stagshift: no content at %s (missing scenes folder)\n", options.contentDir.c_str());
            return 2;
        }
    }

    try {
        platform::Engine engine(options);
        if (cl.checkContent) return checkContent(engine);
        Preferences::Instance(); // the progress record is the game's first use of the store
        if (!cl.headless) {
            // In a window an ad being shown covers the game; it stays over every scene.
            if (platform::SceneObject* panel = engine.instantiate({"AdPanel"}, {}, glm::quat(1, 0, 0, 0)))
                engine.keepAcrossLoads(*panel);
        }
        engine.loadSceneNow(cl.scene);
        if (cl.script || cl.console) {
            std::ifstream file;
            if (cl.script) {
                file.open(*cl.script);
                if (!file) {
                    std::fprintf(stderr, "stagshift: cannot read script %s\n", cl.script->c_str());
                    return 2;
                }
            }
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
            if (cl.script) return runCommands(console, file, cl.script->string(), true);
            return runCommands(console, std::cin, "stdin", false);
        }
        if (cl.headless) {
            // Headless with neither script nor console: run until the game quits or a signal stops it.
            std::signal(SIGINT, onStopSignal);
            std::signal(SIGTERM, onStopSignal);
            while (!stopRequested && !engine.quitRequested()) engine.frame(headlessFrame);
            return 0;
        }
        return runWindowedGame(engine, cl.offscreen);
    } catch (const platform::WindowError& e) {
        std::fprintf(stderr, "stagshift: no window: %s (run with --headless to play without one)\n", e.what());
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
