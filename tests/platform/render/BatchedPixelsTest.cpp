// Instanced drawing on a real window (a private X display, software GL): a street of many boxes, spheres,
// patterns, a model and a see-through pane draws the same picture batched as one draw at a time, in far
// fewer draws; an object hidden or destroyed afterwards is gone from the next picture. The drawing runs in
// a child process so the display and GL driver never touch the rest of the suite.
#include "../core/EngineFixture.h"
#include "VirtualDisplay.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/GameWindow.h"
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;
using testing_support::VirtualDisplay;
using testing_support::inChild;



// Two rows of houses along a street, lamps (a model), balls, a striped road and a glass pane in front.
std::string streetScene() {
    std::string objects = R"({"name": "Eye", "position": [0, 3, -12], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},
        {"name": "Env", "components": [{"type": "Sky", "fields": {"fog": true, "fogStart": 20, "fogEnd": 90,
           "material": {"topColor": "#3366cc", "horizonColor": "#3366cc", "groundColor": "#3366cc"}}}]},
        {"name": "Road", "position": [0, -0.05, 30], "scale": [8, 0.1, 90], "components": [{"type": "MeshRenderer",
           "fields": {"mesh": "box", "materials": [{"color": "#444444", "texture": "bands", "mainTextureScale": [1, 4]}]}}]},
        {"name": "Pane", "position": [-1.5, 1.5, -4], "scale": [1.5, 1.5, 0.05], "components": [{"type": "MeshRenderer",
           "fields": {"mesh": "box", "materials": [{"color": [0.2, 1, 0.4, 0.5]}]}}]})";
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i), z = std::to_string(i * 4),
                          h = std::to_string(2 + (i * 7) % 9);
        // The nearest house on the east side is red, so the picture shows it gone.
        const std::string colour =
            i == 0 ? "[1, 0.1, 0.1]"
                   : "[" + std::to_string(0.3 + 0.03 * i) + ", 0.5, " + std::to_string(0.9 - 0.03 * i) + "]";
        objects +=
            R"(, {"name": "West)" + n + R"(", "position": [-7, 0, )" + z + R"(], "scale": [4, )" + h +
            R"(, 3], "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": )" +
            colour + R"(, "texture": "stripes", "mainTextureScale": [0.5, 1]}]}}]})";
        objects +=
            R"(, {"name": "East)" + n + R"(", "position": [7, 0, )" + z + R"(], "scale": [4, )" + h +
            R"(, 3], "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": )" +
            colour + R"(}]}}]})";
        objects += R"(, {"name": "Lamp)" + n + R"(", "position": [4.5, 0, )" + z +
                   R"(], "components": [{"type": "MeshRenderer", "fields": {"mesh": "Lamp"}}]})";
        if (i % 3 == 0)
            objects +=
                R"(, {"name": "Ball)" + n + R"(", "position": [-3, 0.6, )" + z +
                R"(], "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere", "materials": [{"color": "#ffcc00"}]}}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

constexpr const char* lampModel = R"({"parts": [
  {"name": "Pole", "mesh": "cylinder", "position": [0, 2, 0], "scale": [0.2, 2, 0.2], "color": "#555555"},
  {"name": "Head", "mesh": "box", "position": [-0.4, 4, 0], "scale": [1, 0.2, 0.4], "color": [4, 4, 3]}
]})";

using Picture = std::vector<std::uint8_t>;

Picture read(platform::GameWindow& window) {
    window.draw();
    Picture rgba(static_cast<std::size_t>(1280 * 720 * 4));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The share of pixels differing by more than `tolerance` in some channel.
double differing(const Picture& a, const Picture& b, int tolerance) {
    std::size_t count = 0;
    for (std::size_t p = 0; p < a.size(); p += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[p + c]) - int(b[p + c])) > tolerance) {
                ++count;
                break;
            }
    return static_cast<double>(count) / static_cast<double>(a.size() / 4);
}

// The screen box an object covers: its bounding box's corners projected; x right, y up, in pixels.
struct ScreenBox {
    int x0, y0, x1, y1;
};

int changedIn(const Picture& a, const Picture& b, ScreenBox box) {
    int count = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const std::size_t p = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(int(a[p + c]) - int(b[p + c])) > 8) {
                    ++count;
                    break;
                }
        }
    return count;
}

class BatchedPixelsTest : public ::testing::Test {
  protected:
    VirtualDisplay x_;
    TempFolder content_, data_;
};

TEST_F(BatchedPixelsTest, BatchedDrawsMatchOneDrawEachAndHiddenOrDestroyedObjectsVanish) {
    std::string why;
    std::string on = x_.start(why);
    if (on.empty() && std::getenv("DISPLAY")) on = std::getenv("DISPLAY");
    if (on.empty()) GTEST_SKIP() << "no X server for the drawing test";
    writeFile(content_.path() / "scenes" / "Street.json", streetScene());
    writeFile(content_.path() / "models" / "Lamp.json", lampModel);

    const std::string problem = inChild(on, [&]() -> std::string {
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.headless = true; // the window is this test's own: no sound device
        app::addStandardServices(options);
        platform::Engine engine(options);
        engine.loadSceneNow("Street");
        engine.frame(1.0 / 60.0);
        platform::GameWindow window;
        window.open(true);
        platform::GlRenderer& renderer = *window.renderer();

        renderer.setBatching(false);
        const Picture single = read(window);
        const auto singleStats = renderer.lastStats();
        renderer.setBatching(true);
        const Picture batched = read(window);
        const auto batchedStats = renderer.lastStats();
        if (singleStats.meshInstances != batchedStats.meshInstances || batchedStats.meshInstances < 60)
            return "the two ways drew " + std::to_string(singleStats.meshInstances) + " and " +
                   std::to_string(batchedStats.meshInstances) + " meshes";
        if (batchedStats.meshDraws > 8 || singleStats.meshDraws != singleStats.meshInstances)
            return "draws: " + std::to_string(batchedStats.meshDraws) + " batched, " +
                   std::to_string(singleStats.meshDraws) + " one at a time";
        // The same shading either way: only a pixel here and there where equal depths tie differently.
        if (const double share = differing(single, batched, 2); share > 0.002)
            return std::to_string(share * 100) + "% of the pixels differ between batched and single draws";

        // The first house on the east side fills this part of the picture (rows counted from the bottom).
        const ScreenBox house{950, 240, 1100, 330};
        engine.findPath("/East0")->setActive(false);
        engine.frame(1.0 / 60.0);
        const Picture hidden = read(window);
        if (const char* keep = std::getenv("STAGSHIFT_SCREENSHOT_DIR")) {
            window.screenshot(std::filesystem::path(keep) / "batched-hidden.png");
            engine.findPath("/East0")->setActive(true);
            engine.frame(1.0 / 60.0);
            window.screenshot(std::filesystem::path(keep) / "batched.png");
            engine.findPath("/East0")->setActive(false);
            engine.frame(1.0 / 60.0);
        }
        if (changedIn(batched, hidden, house) < 3000) return "the hidden house is still drawn";
        engine.findPath("/East0")->setActive(true);
        engine.frame(1.0 / 60.0);
        if (changedIn(batched, read(window), house) > 50) return "the house shown again is not back";
        engine.destroy(*engine.findPath("/East0"));
        engine.frame(1.0 / 60.0);
        if (changedIn(hidden, read(window), house) > 50) return "the destroyed house is still drawn";
        return {};
    });
    EXPECT_EQ(problem, "");
}

} // namespace

namespace {

// A lamp head's colour lies above white: what is above 1 shines with no light at all, while a plain white
// box beside it stays black in the same dark.
TEST_F(BatchedPixelsTest, AColourAboveWhiteGlowsInTheDark) {
    std::string why;
    std::string on = x_.start(why);
    if (on.empty() && std::getenv("DISPLAY")) on = std::getenv("DISPLAY");
    if (on.empty()) GTEST_SKIP() << "no X server for the drawing test";
    writeFile(content_.path() / "scenes" / "Night.json", R"({"objects": [
      {"name": "Eye", "position": [0, 0, -6], "components": [{"type": "Camera"}]},
      {"name": "Env", "components": [{"type": "Sky", "fields": {"ambientColor": [0, 0, 0]}}]},
      {"name": "Lamp", "position": [-1.5, 0, 0], "components": [{"type": "MeshRenderer",
         "fields": {"mesh": "box", "materials": [{"color": [2, 1.5, 1]}]}}]},
      {"name": "Plain", "position": [1.5, 0, 0], "components": [{"type": "MeshRenderer",
         "fields": {"mesh": "box", "materials": [{"color": [1, 1, 1]}]}}]}
    ]})");
    const std::string problem = inChild(on, [&]() -> std::string {
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.headless = true;
        app::addStandardServices(options);
        platform::Engine engine(options);
        engine.loadSceneNow("Night");
        engine.frame(1.0 / 60.0);
        platform::GameWindow window;
        window.open(true);
        const Picture picture = read(window);
        auto at = [&](int x, int y) {
            const std::size_t p = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
            return std::array<int, 3>{picture[p], picture[p + 1], picture[p + 2]};
        };
        const auto lamp = at(640 - 150, 360), plain = at(640 + 150, 360);
        if (!(lamp[0] > 240 && lamp[1] > 110 && lamp[1] < 150 && lamp[2] < 15))
            return "the glowing box shows " + std::to_string(lamp[0]) + "," + std::to_string(lamp[1]) + "," +
                   std::to_string(lamp[2]);
        if (plain[0] > 5 || plain[1] > 5 || plain[2] > 5) return "the plain box is lit in the dark";
        return {};
    });
    EXPECT_EQ(problem, "");
}

} // namespace
