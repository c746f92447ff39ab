/*
 * Owns the SDL window, its GL context and the renderer, and drives them through a frame. open()
 * builds them in that order and destroy() takes them down in reverse, also after a half-finished
 * open. Each frame pumpEvents() sorts SDL's queue between the window and the handlers, draw()
 * collects the render world into a reused FrameView and renders it to the back buffer, and swap()
 * shows it. A null window means closed, and the drawing calls then do nothing.
 */
#include "platform/render/GameWindow.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/FrameView.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderWorld.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

GlslDialect defaultGlslDialect() {
#ifdef STAGSHIFT_GLES
    return GlslDialect::Es300;
#else
    // Only the exact text "1" switches to ES; unset, empty or any other value stays with desktop
    // GLSL.
    const char* gles = std::getenv("STAGSHIFT_GLES");
    return gles && std::strcmp(gles, "1") == 0 ? GlslDialect::Es300 : GlslDialect::Desktop330;
#endif
}

struct GameWindow::Impl {
    WindowEvents handlers;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    FrameView frame;
    bool videoStarted = false;
    bool minimised = false;
    bool fullscreen = false;
    bool vsync = false;

    // Each step checks and resets its own member, so this can run twice or after an open that
    // stopped halfway. The order matters: renderer, context, window, then the video subsystem they
    // all rest on.
    void destroy() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            renderer.reset(); // its GL objects go while their context is still there
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }

    // One attempt with one set of context settings. On failure window and context are both null
    // again, so open() can simply try the next set.
    bool tryOpen(bool offscreen, GlslDialect dialect, bool multisample) {
        // SDL keeps these attributes globally and reads them when the window is created. The reset
        // drops what an earlier attempt set, and all of them must be in place before
        // SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        if (dialect == GlslDialect::Es300) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (offscreen) flags |= SDL_WINDOW_HIDDEN;
        window = SDL_CreateWindow("Stagshift", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, defaultWidth,
                                  defaultHeight, flags);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        return true;
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    close();
}

bool GameWindow::isOpen() const {
    return impl_->window != nullptr;
}

void GameWindow::open(bool offscreen, GlslDialect dialect) {
    // Opening again replaces the old window. The event handlers stay, since destroy() does not
    // touch them.
    close();
    Impl& w = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    w.videoStarted = true;
    // Multisampling smooths edges on screen; screenshots stay exact without it. A driver that refuses
    // desktop GL 3.3 may still offer ES 3.0.
    bool opened = (!offscreen && w.tryOpen(offscreen, dialect, true)) || w.tryOpen(offscreen, dialect, false);
    // The local dialect changes along with the context, because the renderer below compiles its
    // shaders for it.
    if (!opened && dialect == GlslDialect::Desktop330) {
        dialect = GlslDialect::Es300;
        opened = w.tryOpen(offscreen, dialect, false);
    }
    if (!opened) {
        // Copied before destroy(), whose own SDL calls could replace the error text.
        const std::string why = SDL_GetError();
        w.destroy();
        throw WindowError("cannot open a GL 3.3 or GLES 3.0 window: " + why);
    }
    // Zero means the driver accepted the interval; otherwise vsync() reports false and swaps do
    // not wait.
    w.vsync = SDL_GL_SetSwapInterval(1) == 0;
    try {
        // Needs the new context to be current, which SDL_GL_CreateContext has seen to. A shader
        // that fails to build arrives here as an exception and leaves the window closed again.
        w.renderer = std::make_unique<GlRenderer>(dialect);
    } catch (const std::exception& e) {
        w.destroy();
        throw WindowError(e.what());
    }
    w.minimised = false;
    w.fullscreen = false;
    log::info("window open: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void GameWindow::close() {
    impl_->destroy();
}

void GameWindow::setEventHandlers(WindowEvents handlers) {
    impl_->handlers = std::move(handlers);
}

// A close request only clears `open`; the rest of the queue is still handled before the answer is
// returned. The caller decides whether to call close(), so the window still exists at that point.
bool GameWindow::pumpEvents() {
    Impl& w = *impl_;
    if (!w.window) return false;
    if (w.handlers.beforeEvents) w.handlers.beforeEvents();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                w.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                w.minimised = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Asks for the drawable size instead of using the event's numbers, which are in
                // window units and differ from pixels on a high-density display.
                if (w.handlers.resized) w.handlers.resized(widthPixels(), heightPixels());
                break;
            default:
                break;
            }
            // Input wants focus changes (a lost focus lets go of every finger).
            if (event.window.event != SDL_WINDOWEVENT_CLOSE && w.handlers.event) w.handlers.event(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_F11) {
                // Key repeats are ignored so that holding F11 switches once. The release is
                // swallowed as well, or the handlers would see a key come up that never went down.
                if (event.type == SDL_KEYDOWN && !event.key.repeat) setFullscreen(!w.fullscreen);
                break;
            }
            if (w.handlers.event) w.handlers.event(event);
            break;
        default:
            if (w.handlers.event) w.handlers.event(event);
            break;
        }
    }
    return open;
}

bool GameWindow::minimised() const {
    return impl_->minimised;
}

bool GameWindow::waitWhileMinimised() {
    while (impl_->minimised) {
        // With a null event SDL waits but leaves the event queued for pumpEvents(). The 100 ms
        // limit means beforeEvents keeps running about ten times a second while minimised.
        SDL_WaitEventTimeout(nullptr, 100);
        if (!pumpEvents()) return false;
    }
    return true;
}

void GameWindow::draw() {
    Impl& w = *impl_;
    if (!w.window) return;
    SDL_GL_MakeCurrent(w.window, w.context);
    const int width = widthPixels(), height = heightPixels();
    // Empties the lists but keeps their memory for the next frame. Without a render world the view
    // stays without a camera, and the renderer still clears and paints the overlays.
    w.frame.clear();
    if (RenderWorld* world = RenderWorld::find())
        world->collect(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f, w.frame);
    w.renderer->render(w.frame, width, height);
}

void GameWindow::finishDrawing() {
    if (impl_->window) glFinish();
}

GlRenderer* GameWindow::renderer() {
    return impl_->window ? impl_->renderer.get() : nullptr;
}

void GameWindow::swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

std::string GameWindow::screenshot(const std::filesystem::path& file) {
    if (!impl_->window) return "no window is open";
    // Draws anew and reads before any swap, since the back buffer's content is undefined after
    // one. It also makes the context current for the GL calls below.
    draw();
    const int width = widthPixels(), height = heightPixels();
    if (width <= 0 || height <= 0) return "the window has no pixels to capture";
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up, a PNG's top down; the window's alpha means nothing in a picture.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // At height 720, picture row 0 comes from GL row 719 and row 719 from GL row 0.
        const std::uint8_t* from =
            &rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4];
        std::uint8_t* to = &rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
        for (int x = 0; x < width; ++x)
            std::memcpy(to + x * 3, from + x * 4, 3);
    }
    return writePngFile(file, width, height, rgb);
}

bool GameWindow::fullscreen() const {
    return impl_->fullscreen;
}

void GameWindow::setFullscreen(bool on) {
    Impl& w = *impl_;
    if (!w.window || on == w.fullscreen) return;
    // The flag follows only a successful switch, so after a refusal the next F11 tries the same
    // change again.
    if (SDL_SetWindowFullscreen(w.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("cannot switch fullscreen ", on ? "on" : "off", ": ", SDL_GetError());
        return;
    }
    w.fullscreen = on;
}

bool GameWindow::vsync() const {
    return impl_->vsync;
}

// Stays 0 while closed; screenshot() and draw() both allow for an empty size.
int GameWindow::widthPixels() const {
    int width = 0, height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    return width;
}

int GameWindow::heightPixels() const {
    int width = 0, height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    return height;
}

} // namespace platform
