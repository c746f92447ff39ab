#include "app/WindowedGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace app {

void wireWindow(platform::GameWindow& window) {
    window.setEventHandlers(
        {platform::sdl_input::beginFrame, platform::sdl_input::handleEvent, [](int w, int h) {
             platform::ui::setScreenSize(glm::vec2(static_cast<float>(w), static_cast<float>(h)));
         }});
}

int runWindowedGame(platform::Engine& engine, bool offscreen, std::function<bool()> perFrame,
                    std::function<double(double)> frameTime) {
    using clock = std::chrono::steady_clock;
    constexpr double longestFrame = 0.1;
    // Without vsync (offscreen, some drivers) frames are paced to sixty a second.
    constexpr auto pace = std::chrono::microseconds(16667);

    platform::GameWindow window;
    wireWindow(window);
    window.open(offscreen);
    auto last = clock::now();
    std::string lastFault;
    while (!engine.quitRequested()) {
        if (!window.pumpEvents()) break;
        if (window.minimised()) {
            if (!window.waitWhileMinimised()) break;
            last = clock::now(); // the time spent minimised never reaches the game
            continue;
        }
        const auto now = clock::now();
        double delta = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, longestFrame);
        last = now;
        if (frameTime) delta = frameTime(delta);
        try {
            engine.frame(delta);
        } catch (const std::exception& e) {
            // The frame has run to its end; a player is better served by a game that goes on. The same
            // mistake every frame is logged once.
            if (e.what() != lastFault) platform::log::error("a frame failed: ", e.what());
            lastFault = e.what();
        }
        if (perFrame && !perFrame()) break;
        window.draw();
        window.swap();
        if (!window.vsync()) std::this_thread::sleep_until(now + pace);
    }
    return 0;
}

} // namespace app
