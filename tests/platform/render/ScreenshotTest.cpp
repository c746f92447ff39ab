// A real window on a virtual X display with software GL: a known scene, rendered offscreen and saved as a
// PNG, must show the sky, the lit boxes where the camera sees them, a particle and the overlay on top.
// The drawing runs in a child process so the display and GL driver never touch the rest of the suite.
#include "../core/EngineFixture.h"
#include "VirtualDisplay.h"

#include "app/WindowedGame.h"
#include "platform/core/Engine.h"
#include "platform/render/GameWindow.h"
#include "platform/render/OverlayPainter.h"
#include "platform/services/Device.h"

#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;
using testing_support::VirtualDisplay;
using testing_support::inChild;


// Paints a white square into the bottom-left corner of the frame, after the 3D pass.
class CornerMark : public platform::OverlayPainter {
  public:
    int order() const override { return 0; }
    void paint(int, int) override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 40, 40);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

constexpr const char* shotScene = R"({"objects": [
  {"name": "Eye", "position": [0, 1, -5], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"name": "Sun", "components": [{"type": "DirectionalLight", "fields": {"intensity": 0.75, "color": "#ffffff"}}]},
  {"name": "Env", "components": [{"type": "Sky", "fields": {"ambientColor": [0.25, 0.25, 0.25],
     "material": {"topColor": "#3366cc", "horizonColor": "#3366cc", "groundColor": "#3366cc"}}}]},
  {"name": "Red", "position": [0, 1, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": "#ff0000"}]}}]},
  {"name": "Green", "position": [3, 1, 0],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": "#00ff00"}]}}]},
  {"name": "Spark", "position": [-3, 2.5, 0], "components": [{"type": "ParticleSystem", "fields": {
     "emission": 0, "burst": 1, "startSpeed": 0, "lifetime": 1000, "startSize": 1.5, "startColor": "#ffff00"}}]}
]})";

// In the child: the whole run from engine to PNG. Returns "" or what failed.
std::string renderShot(const std::filesystem::path& content, const std::filesystem::path& data,
                       const std::filesystem::path& png, platform::GlslDialect dialect) {
    try {
        platform::EngineOptions options;
        options.contentDir = content;
        options.dataDir = data;
        options.headless = true; // the window is this test's own: no sound device
        app::addStandardServices(options);
        platform::Engine engine(options);
        engine.loadSceneNow("Shot");
        for (int i = 0; i < 3; ++i)
            engine.frame(1.0 / 60.0);
        platform::GameWindow window;
        window.open(true, dialect);
        if (window.widthPixels() != 1280 || window.heightPixels() != 720)
            return "the window is " + std::to_string(window.widthPixels()) + "x" +
                   std::to_string(window.heightPixels());
        CornerMark mark;
        platform::addOverlayPainter(mark);
        std::string problem = window.screenshot(png);
        platform::removeOverlayPainter(mark);
        // A second shot of a file that cannot be written reports it instead of failing silently.
        if (problem.empty() && window.screenshot(png.parent_path() / "missing" / "shot.png").empty())
            problem = "writing into a missing folder was not reported";
        return problem;
    } catch (const std::exception& e) {
        return e.what();
    }
}


struct Pixel {
    int r, g, b;
};

class OnDisplay {
  protected:
    // The display to draw on, or "" when no X server can be had.
    std::string display(std::string& why) {
        std::string name = x_.start(why);
        if (name.empty() && std::getenv("DISPLAY")) name = std::getenv("DISPLAY");
        return name;
    }
    VirtualDisplay x_;
    TempFolder content_, data_;
};

class ScreenshotTest : public ::testing::TestWithParam<platform::GlslDialect>, protected OnDisplay {};

TEST_P(ScreenshotTest, AKnownSceneRendersOffscreenIntoAPng) {
    std::string why;
    const std::string on = display(why);
    if (on.empty()) GTEST_SKIP() << "no X server for the screenshot test: " << why;
    writeFile(content_.path() / "scenes" / "Shot.json", shotScene);
    const auto png = data_.path() / "shot.png";
    const std::string problem =
        inChild(on, [&] { return renderShot(content_.path(), data_.path(), png, GetParam()); });
    ASSERT_EQ(problem, "");

    if (const char* keep = std::getenv("STAGSHIFT_SCREENSHOT_DIR"))
        std::filesystem::copy_file(png,
                                   std::filesystem::path(keep) / (GetParam() == platform::GlslDialect::Es300
                                                                      ? "shot-es.png"
                                                                      : "shot.png"),
                                   std::filesystem::copy_options::overwrite_existing);

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 3),
                                                     stbi_image_free);
    ASSERT_NE(pixels, nullptr) << "the screenshot is not a readable PNG";
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    auto at = [&](int x, int y) {
        const stbi_uc* p =
            pixels.get() + (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    auto near = [](Pixel p, Pixel want, int tolerance) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    };
    const Pixel sky{0x33, 0x66, 0xcc};

    EXPECT_TRUE(near(at(5, 5), sky, 4))
        << "top-left corner " << at(5, 5).r << "," << at(5, 5).g << "," << at(5, 5).b;
    EXPECT_TRUE(near(at(1274, 714), sky, 4));
    // The faces towards the camera are lit full on: a culling or lighting mistake leaves them dim.
    const Pixel centre = at(640, 360);
    EXPECT_GT(centre.r, 200) << "centre " << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    // +X is to the right of the picture.
    const Pixel right = at(1056, 360);
    EXPECT_TRUE(right.g > 200 && right.r < 60 && right.b < 60)
        << "right " << right.r << "," << right.g << "," << right.b;
    const Pixel spark = at(266, 173);
    EXPECT_TRUE(spark.r > 200 && spark.g > 200 && spark.b < 100)
        << "spark " << spark.r << "," << spark.g << "," << spark.b;
    // The overlay went on last, in the bottom-left corner of the picture.
    EXPECT_TRUE(near(at(10, 710), {255, 255, 255}, 0));
    EXPECT_TRUE(near(at(60, 710), sky, 4));
}

INSTANTIATE_TEST_SUITE_P(Dialects, ScreenshotTest,
                         ::testing::Values(platform::GlslDialect::Desktop330, platform::GlslDialect::Es300),
                         [](const auto& info) {
                             return info.param == platform::GlslDialect::Es300 ? std::string("GlslEs300")
                                                                               : std::string("Glsl330");
                         });

} // namespace

namespace {

class WindowedLoopTest : public ::testing::Test, protected OnDisplay {};

TEST_F(WindowedLoopTest, RunsRealTimeFramesUntilTheGameQuitsOrTheCallerStops) {
    std::string why;
    const std::string on = display(why);
    if (on.empty()) GTEST_SKIP() << "no X server for the windowed loop test: " << why;
    writeFile(content_.path() / "scenes" / "Shot.json", shotScene);
    const std::string problem = inChild(on, [&]() -> std::string {
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        app::addStandardServices(options);
        platform::Engine engine(options);
        engine.loadSceneNow("Shot");
        int calls = 0;
        if (app::runWindowedGame(engine, true, [&] { return ++calls < 10; }) != 0) return "exit status not 0";
        if (engine.clock().frame() != 10)
            return "ran " + std::to_string(engine.clock().frame()) + " frames, not 10";
        // Paced to about sixty a second, each frame's real time measured and at most 0.1 s.
        const double seconds = engine.clock().realTime();
        if (seconds < 0.1 || seconds > 1.0)
            return "ten frames took " + std::to_string(seconds) + " s of game clock";

        // The game asking to quit ends the loop after that frame.
        calls = 0;
        app::runWindowedGame(engine, true, [&] {
            if (++calls == 3) engine.require<platform::Device>().quit();
            return calls < 100;
        });
        if (calls != 3) return "the loop ran " + std::to_string(calls) + " frames after a quit request at 3";
        return {};
    });
    EXPECT_EQ(problem, "");
}

} // namespace
