#pragma once
// The game's window and its GL context: opening it (visible, or hidden for offscreen runs that take
// screenshots), its events, drawing the running engine's frame into it, and screenshots. Headless runs
// never make one, so nothing else in the game needs a display.
#include "platform/render/Shaders.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

union SDL_Event;

namespace platform {

class GlRenderer;

// Where the window's events go besides the window itself; the application wires input and the canvases
// here, so the window knows neither.
struct WindowEvents {
    std::function<void()> beforeEvents;                 // at the start of every pumpEvents
    std::function<void(const SDL_Event&)> event;        // every event but quitting, closing and F11
    std::function<void(int width, int height)> resized; // the drawable size in pixels, after a change
};

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Desktop GLSL unless STAGSHIFT_GLES=1 is set in the environment (or the build targets GLES).
GlslDialect defaultGlslDialect();

class GameWindow {
  public:
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Resizable, 1280 x 720, vsync when the driver offers it. `offscreen`: hidden, for scripts. Throws
    // WindowError when there is no display or no usable GL (3.3 core, else ES 3.0).
    void open(bool offscreen, GlslDialect dialect = defaultGlslDialect());
    void close();
    bool isOpen() const;

    void setEventHandlers(WindowEvents handlers);
    // Handles the window's own events (close, minimise, resize, F11 for fullscreen) and hands the others to
    // the event handlers. False once the player has closed the window.
    bool pumpEvents();
    bool minimised() const;
    // Sleeps on events while minimised; false when the window was closed meanwhile.
    bool waitWhileMinimised();

    // Draws the running engine's frame (black with overlays only when there is no camera) into the back
    // buffer; swap() shows it.
    void draw();
    // Blocks until the GPU has finished what was drawn (for measuring a frame's cost).
    void finishDrawing();
    void swap();
    // The renderer drawing into the window (its batching switch and draw counts); nullptr while closed.
    GlRenderer* renderer();
    // Draws the current frame and writes it as a PNG. "" when written, else what went wrong.
    std::string screenshot(const std::filesystem::path& file);

    bool fullscreen() const;
    void setFullscreen(bool on);
    // Swaps wait for the display's refresh; otherwise the caller paces its frames.
    bool vsync() const;
    int widthPixels() const;
    int heightPixels() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
