// Draws canvases into a real GL context and reads the pixels back. The drawing runs in a child process,
// so the GL driver's state and its own allocations never reach the rest of the suite. Without a display
// or a usable GL context the tests skip.
#include "../core/EngineFixture.h"

#include "platform/core/Reflection.h"
#include "platform/ui/CanvasDrawing.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/CanvasSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
// Paints a red bar 200 x 40 canvas units turned an eighth clockwise, and the "dot" sprite beside it.
class TurnedBar : public platform::CanvasDrawing {
  public:
    // Lengths written in canvas units are multiplied by unit, while rect is used as it comes, so
    // its centre is already in the space the pictures are placed in. Pictures are appended in
    // paint order, and the dot's centre lies 200 units right of the bar's.
    void pictures(const platform::ui::Rect& rect, glm::vec2 unit,
                  std::vector<platform::ui::CanvasPicture>& out) const override {
        out.push_back({"", rect.center(), glm::vec2(200, 40) * unit, 0.7853982f, {1, 0, 0, 1}});
        out.push_back(
            {"dot", rect.center() + glm::vec2(200, 0) * unit, glm::vec2(100) * unit, 0, {1, 1, 1, 1}});
    }
};
DECLARE_COMPONENT(TurnedBar, platform::CanvasDrawing) {}
} // namespace testing_support

namespace {

// The window, the viewport, the read-back and the index arithmetic in at() all rely on this size.
// at() halves its coordinates, so the canvas measures 1280 by 720 units here; changing these
// numbers means changing that divisor as well.
constexpr int width = 640, height = 360; // half the reference size: canvas units are two pixels

struct Pixel {
    int r, g, b;
};

// Desktop GL 3.3 core, and GLES 3.0 as phones (and some drivers) give.
class CanvasPainterTest : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Lays the widgets out on a canvas and paints it; the test skips when no context can be had.
    void draw(const std::string& widgets) {
        scene("Screen", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [)" +
                            widgets + "]}]}");
        // The file is written before the fork, so it is already on disk when the child starts the
        // engine and loads the scene.
        testing_support::writeFile(content_.path() / "sprites" / "dot.json",
                                   R"({"shapes": [{"shape": "circle", "color": "#00FF00"}]})");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // From here on two processes run this method. The engine is started in the child, inside
        // paintInThisProcess, and the parent learns of the result through the pipe alone.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            const std::string reply = paintInThisProcess();
            // The reply is 1 + 640 * 360 * 4 = 921601 bytes, more than a pipe usually holds, so
            // one write may take just a part of it. The loop carries on from the first unsent byte
            // and gives up on an error.
            for (std::size_t sent = 0; sent < reply.size();) {
                const ssize_t n = write(fds[1], reply.data() + sent, reply.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            // _exit ends the child on the spot. Returning would take it back into the test
            // framework, and it would run the fixture's teardown and the remaining tests a second
            // time.
            _exit(0);
        }
        // The parent has to drop its own copy of the write end. While any copy is open, read waits
        // for more data instead of returning 0, and the loop below would not end.
        close(fds[1]);
        std::string reply;
        char buffer[65536];
        // The pipe is drained before waitpid. In the other order the child could block on a full
        // pipe while the parent waits for it to exit, and neither would move on.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // This is false when a signal ended the child, for example a crash inside the driver.
        // Whatever part of the reply had arrived is then not looked at.
        ASSERT_TRUE(WIFEXITED(status)) << "the drawing process died";
        ASSERT_FALSE(reply.empty());
        // GTEST_SKIP and the ASSERT macros return from draw alone, not from the test that called
        // it. That is why the tests check IsSkipped() and HasFatalFailure() right after draw.
        if (reply[0] == 'S') GTEST_SKIP() << reply.substr(1);
        ASSERT_EQ(reply[0], 'P') << reply.substr(1);
        // The reply holds plain chars, which may be signed. Converting them to unsigned char
        // brings each channel back to 0 to 255.
        pixels_.assign(reply.begin() + 1, reply.end());
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(width) * height * 4);
    }

    // 'P' and the pixels, 'S' and why there is no context, or 'F' and what went wrong.
    std::string paintInThisProcess() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("Sno display: ") + SDL_GetError();
        const bool es = GetParam();
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_Window* window =
            SDL_CreateWindow("canvas test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !SDL_GL_CreateContext(window))
            return std::string("Sno such GL context: ") + SDL_GetError();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // at() turns canvas units into pixels on the assumption of exactly 640 by 360. Any other
        // drawable size would shift the sampled points, so it leads to a skip rather than to
        // misleading colours.
        if (w != width || h != height)
            return "Sthe window came out " + std::to_string(w) + "x" + std::to_string(h);
        start().loadSceneNow("Screen");
        frames(1);
        platform::ui::CanvasPainter painter(*platform::ui::CanvasSystem::current());
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        painter.paint(width, height);
        // The whole string is filled with 'P', and glReadPixels overwrites it from index 1 on,
        // which leaves the first byte as the success mark. Rows of 640 * 4 bytes need no padding
        // under GL's default pack alignment of 4.
        std::string reply(1 + static_cast<std::size_t>(width) * height * 4, 'P');
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, reply.data() + 1);
        // GL keeps an error until it is asked for, so this one check covers the calls above it.
        // The 'F' makes the parent fail the test, where 'S' would skip it.
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            return "FGL error " + std::to_string(error);
        return reply;
    }

    // (x, y) in canvas units from the top-left corner.
    Pixel at(int x, int y) const {
        // For (150, 150) the column is 75 and the row is 359 - 75 = 284, so the index is (284 *
        // 640 + 75) * 4 = 727340. x must stay within 0 to 1279 and y within 0 to 719, as nothing
        // here checks the range.
        const int px = x / 2, py = height - 1 - y / 2; // GL rows run bottom up
        const std::size_t i = (static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Anchors and pivot all sit at the top-left corner, so x and y are the distance of the
    // widget's own top-left corner from its parent's. The name and the component's JSON are pasted
    // in unescaped and must be valid as they stand.
    static std::string widget(const std::string& name, int x, int y, int w, int h,
                              const std::string& component) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectPlacement", "fields": {
          "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + "], \"size\": [" + std::to_string(w) + ", " +
               std::to_string(h) + "]}}, " + component + "]}";
    }

    std::vector<unsigned char> pixels_;
};

// Each channel may differ by up to 8 of 255, which leaves room for rounding and for differences
// between drivers.
MATCHER_P3(IsColour, r, g, b, "") {
    return std::abs(arg.r - r) <= 8 && std::abs(arg.g - g) <= 8 && std::abs(arg.b - b) <= 8;
}

TEST_P(CanvasPainterTest, ImagesFillTheirRectanglesInHierarchyOrderAndCutTheirFill) {
    // Red spans x 100 to 300 and BlueOver 250 to 450, so x = 275 lies in both. Half spans 100 to
    // 500 and its fill ends at 300, between the samples at 200 and 400. Quarter's centre is (700,
    // 400): (750, 350) is up and to the right of it, (650, 450) down and to the left.
    draw(
        widget("Red", 100, 100, 200, 100, R"({"type": "Image", "fields": {"color": [1, 0, 0, 1]}})") + "," +
        widget("BlueOver", 250, 100, 200, 100, R"({"type": "Image", "fields": {"color": [0, 0, 1, 1]}})") +
        "," +
        widget(
            "Half", 100, 300, 400, 100,
            R"({"type": "Image", "fields": {"color": [1, 1, 1, 1], "fillMethod": "horizontal", "fillAmount": 0.5}})") +
        "," +
        widget(
            "Quarter", 600, 300, 200, 200,
            R"({"type": "Image", "fields": {"color": [1, 1, 0, 1], "fillMethod": "radial", "fillAmount": 0.25}})") +
        "," + widget("Dot", 900, 100, 200, 200, R"({"type": "Image", "fields": {"sprite": "dot"}})") + "," +
        widget("Hidden", 900, 400, 100, 100, R"({"type": "Image", "enabled": false})"));
    // After a skip or a failure pixels_ may be empty, and at() would read outside it.
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_THAT(at(150, 150), IsColour(255, 0, 0));
    EXPECT_THAT(at(275, 150), IsColour(0, 0, 255)) << "the later sibling is drawn on top";
    EXPECT_THAT(at(50, 50), IsColour(0, 0, 0));
    EXPECT_THAT(at(200, 350), IsColour(255, 255, 255));
    EXPECT_THAT(at(400, 350), IsColour(0, 0, 0)) << "horizontal fill stops half way";
    EXPECT_THAT(at(750, 350), IsColour(255, 255, 0))
        << "radial fill: the first quarter clockwise from the top";
    EXPECT_THAT(at(650, 450), IsColour(0, 0, 0));
    EXPECT_THAT(at(1000, 200), IsColour(0, 255, 0)) << "the sprite's middle";
    // This point is in the sprite's square but 90 units from its centre on both axes, about 127 in
    // all, beyond the circle.
    EXPECT_THAT(at(910, 110), IsColour(0, 0, 0)) << "outside the circle";
    EXPECT_THAT(at(950, 450), IsColour(0, 0, 0)) << "a disabled image draws nothing";
}

TEST_P(CanvasPainterTest, TextIsDrawnInsideItsRectangleByItsAlignment) {
    draw(
        widget("Label", 100, 100, 600, 200,
               R"({"type": "Text", "fields": {"text": "MMMM", "fontSize": 60, "alignment": "upper-left"}})"));
    if (IsSkipped() || HasFatalFailure()) return;
    int lit = 0, outsideLeftHalf = 0;
    // Steps of two canvas units visit each pixel of the rectangle once, 100 rows of 300.
    for (int y = 100; y < 300; y += 2)
        for (int x = 100; x < 700; x += 2) {
            const Pixel p = at(x, y);
            if (p.r > 128) {
                ++lit;
                // The rectangle's middle is (400, 200), so this counts lit pixels anywhere outside
                // its top-left quarter.
                if (x > 400 || y > 200) ++outsideLeftHalf;
            }
        }
    EXPECT_GT(lit, 500) << "the glyphs are drawn";
    EXPECT_EQ(outsideLeftHalf, 0) << "upper-left: four letters stay in the top-left part";
}

TEST_P(CanvasPainterTest, ATextsShadowDarkensTheBackgroundBelowAndRightOfItsGlyphs) {
    // White text on white: only a shadow shows where the letters are.
    const std::string white = R"({"type": "Image", "fields": {"color": [1, 1, 1, 1]}})";
    draw(
        widget("Plain", 100, 100, 500, 150, white) + "," +
        widget("PlainText", 100, 100, 500, 150,
               R"({"type": "Text", "fields": {"text": "MMMM", "fontSize": 60, "alignment": "upper-left"}})") +
        "," + widget("Shaded", 100, 400, 500, 150, white) + "," +
        widget("ShadedText", 100, 400, 500, 150,
               R"({"type": "Text", "fields": {"text": "MMMM", "fontSize": 60, "alignment": "upper-left",
                    "shadow": [0, 0, 0, 1]}})"));
    if (IsSkipped() || HasFatalFailure()) return;
    // Counts the dark pixels in a band 150 units high starting at top, one sample per pixel. Each
    // comparison adds 0 or 1.
    auto dark = [&](int top) {
        int n = 0;
        for (int y = top; y < top + 150; y += 2)
            for (int x = 100; x < 600; x += 2)
                n += at(x, y).r < 100;
        return n;
    };
    EXPECT_EQ(dark(100), 0) << "no shadow asked for, none drawn";
    EXPECT_GT(dark(400), 50) << "the shadow shows beside the white glyphs";
}

TEST_P(CanvasPainterTest, DrawingWidgetsPaintTheirTurnedPicturesInTheirPlaceInTheOrder) {
    // The bar's centre is (400, 400), and Cover spans 320 to 360 on both axes, over the bar's
    // upper-left arm. The dot is centred at (600, 400), on the right edge of the widget's
    // rectangle, so half of it is painted outside that rectangle.
    draw(widget("Bar", 200, 200, 400, 400, R"({"type": "TurnedBar"})") + "," +
         widget("Cover", 320, 320, 40, 40, R"({"type": "Image", "fields": {"color": [0, 0, 1, 1]}})") + "," +
         widget("Off", 800, 200, 200, 200, R"({"type": "TurnedBar", "enabled": false})"));
    if (IsSkipped() || HasFatalFailure()) return;
    // This point is 60 right and 60 down from the centre, about 85 units along the turned bar,
    // whose half length is 100.
    EXPECT_THAT(at(460, 460), IsColour(255, 0, 0)) << "clockwise: the bar runs down to the right";
    EXPECT_THAT(at(460, 340), IsColour(0, 0, 0));
    // 80 units straight right of the centre is about 57 units off the turned bar's axis, while its
    // half width is 20. A bar that was not turned would cover this point.
    EXPECT_THAT(at(480, 400), IsColour(0, 0, 0)) << "and no longer lies across";
    EXPECT_THAT(at(340, 340), IsColour(0, 0, 255)) << "a later sibling covers it";
    EXPECT_THAT(at(600, 400), IsColour(0, 255, 0)) << "the sprite beside it";
    // The offset from the dot's centre is (-40, -50), about 64 units against a radius of 50.
    EXPECT_THAT(at(560, 350), IsColour(0, 0, 0)) << "outside the sprite's circle";
    EXPECT_THAT(at(900, 300), IsColour(0, 0, 0)) << "a disabled drawing paints nothing";
}

INSTANTIATE_TEST_SUITE_P(Contexts, CanvasPainterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles300" : "Gl330"; });

} // namespace
