/*
 * Checks how canvas widgets become screen rectangles, how a canvas picks its scale, and which
 * widgets are laid out and in what order. The layout tests share one JSON scene that the fixture
 * loads into a fresh engine, and look objects up in it by path. Rectangles depend on the current
 * screen size, a setting outside the scene, so it is set before a rectangle is asked for. The
 * scale test needs no scene and asks bare canvases directly.
 */
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"

#include <cmath>

namespace {

namespace ui = platform::ui;

class CanvasLayoutTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Y grows downward, so anchor y 0 is the top edge. Where anchors span the parent, size is
        // added to the span: Panel's -40 leaves 1280 - 40 = 1240 units, a margin of 20 on each
        // side. Pulse leaves out anchors and pivot and so sits centred, while its scale and its
        // offset of 30 come from the object's own transform.
        scene("Hud", R"({"objects": [
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Corner", "components": [{"type": "RectPlacement", "fields": {
               "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "position": [-20, 20], "size": [200, 100]}}]},
            {"name": "Panel", "components": [{"type": "RectPlacement", "fields": {
               "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]}}],
             "children": [
               {"name": "Footer", "components": [{"type": "RectPlacement", "fields": {
                  "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "position": [0, -10], "size": [100, 50]}}]},
               {"name": "Plain"}]},
            {"name": "Pulse", "scale": [2, 2, 1], "position": [30, 0, 0], "components": [{"type": "RectPlacement", "fields": {
               "size": [100, 50]}}],
             "children": [{"name": "Dot", "components": [{"type": "RectPlacement", "fields": {
               "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [10, 10]}}]}]}
          ]},
          {"name": "World"}
        ]})");
        start().loadSceneNow("Hud");
    }
    // The path must name an object in the scene, since the lookup result is dereferenced directly.
    ui::Rect rect(const std::string& path) {
        const auto r = ui::screenRect(*engine().findPath(path));
        // A missing rectangle fails the test without ending it; the empty fallback lets the
        // remaining cases run.
        EXPECT_TRUE(r) << path;
        return r.value_or(ui::Rect{});
    }
};

TEST_F(CanvasLayoutTest, RectanglesFollowTheirAnchorsAtEveryWindowSize) {
    struct Case {
        glm::vec2 window;
        const char* path;
        ui::Rect expected;
    };
    // Footer in portrait, traced: the scale is 720 / 1280 = 0.5625, so Panel ends at 1280 - 20 *
    // 0.5625 = 1268.75. Footer's bottom lies 10 units higher at 1263.125, and its top 50 units
    // above that at 1235.
    const Case cases[] = {
        // The reference size: canvas units are pixels.
        {{1280, 720}, "/UI/Corner", {{1060, 20}, {1260, 120}}},
        {{1280, 720}, "/UI/Panel", {{20, 20}, {1260, 700}}},
        {{1280, 720}, "/UI/Panel/Footer", {{590, 640}, {690, 690}}},
        {{1280, 720}, "/UI/Panel/Plain", {{20, 20}, {1260, 700}}},
        // Twice as large: everything scales with the height.
        {{2560, 1440}, "/UI/Corner", {{2120, 40}, {2520, 240}}},
        {{2560, 1440}, "/UI/Panel", {{40, 40}, {2520, 1400}}},
        {{2560, 1440}, "/UI/Panel/Footer", {{1180, 1280}, {1380, 1380}}},
        // Wider at the same height: the same sizes, and the corner stays in its corner.
        {{1920, 720}, "/UI/Corner", {{1700, 20}, {1900, 120}}},
        {{1920, 720}, "/UI/Panel/Footer", {{910, 640}, {1010, 690}}},
        // Portrait: scaled by the width, the corner keeps to the top-right and the footer to the bottom.
        {{720, 1280}, "/UI/Corner", {{596.25f, 11.25f}, {708.75f, 67.5f}}},
        {{720, 1280}, "/UI/Panel/Footer", {{331.875f, 1235.0f}, {388.125f, 1263.125f}}},
        // The object's own scale grows it about its pivot and its position moves it; children scale too.
        {{1280, 720}, "/UI/Pulse", {{570, 310}, {770, 410}}},
        {{1280, 720}, "/UI/Pulse/Dot", {{570, 310}, {590, 330}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(int(c.window.x)) + "x" +
                     std::to_string(int(c.window.y)));
        // One loaded scene serves all the cases, so a new size must take effect without a reload.
        ui::setScreenSize(c.window);
        const ui::Rect r = rect(c.path);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3);
    }
    EXPECT_FALSE(ui::screenRect(*engine().findPath("/World"))) << "an object on no canvas has no rectangle";
}

TEST(CanvasScale, ByDefaultTheWholeReferenceFrameStaysInTheWindowAndMatchBlendsWhenChosen) {
    struct Case {
        glm::vec2 window;
        bool fit;
        float match;
        float scale;
    };
    // At 1920x720 the ratios to the reference size are 1.5 and 1. Match 0 takes the width's, 1 the
    // height's, and 0.5 their geometric mean, about 1.225, where a plain average would give 1.25.
    const Case cases[] = {
        // Fitted: the smaller of the two ratios, whatever the match.
        {{1280, 720}, true, 1, 1},
        {{2560, 1440}, true, 1, 2},
        {{720, 1280}, true, 1, 0.5625f}, // portrait: by the width
        {{3840, 720}, true, 1, 1},       // very wide: by the height
        {{640, 720}, true, 1, 0.5f},
        // Matched: the scene's blend of width and height.
        {{1920, 720}, false, 1, 1},
        {{1920, 720}, false, 0, 1.5},
        {{1920, 720}, false, 0.5f, std::sqrt(1.5f)},
        {{640, 720}, false, 0, 0.5},
        {{720, 1280}, false, 1, 1280.0f / 720.0f},
    };
    for (const Case& c : cases) {
        platform::Canvas canvas;
        canvas.fit = c.fit;
        canvas.match = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.window), c.scale, 1e-5)
            << c.window.x << "x" << c.window.y << (c.fit ? " fitted" : " match ") << c.match;
    }
}

TEST_F(CanvasLayoutTest, HiddenObjectsAndDisabledCanvasesAreLeftOutOfTheDrawingOrder) {
    // Lays the canvases out anew on each call, so every check sees the changes made just before
    // it.
    const auto paths = [&] {
        std::vector<std::string> out;
        for (const ui::LaidOutWidget& w : ui::layoutCanvases(ui::screenSize()))
            out.push_back(w.object->path());
        return out;
    };
    // Parents come before their children and siblings keep their scene order.
    EXPECT_THAT(paths(), ::testing::ElementsAre("/UI", "/UI/Corner", "/UI/Panel", "/UI/Panel/Footer",
                                                "/UI/Panel/Plain", "/UI/Pulse", "/UI/Pulse/Dot"));
    // Hiding Panel takes Footer and Plain with it, though both are still active themselves.
    engine().findPath("/UI/Panel")->setActive(false);
    EXPECT_THAT(paths(), ::testing::ElementsAre("/UI", "/UI/Corner", "/UI/Pulse", "/UI/Pulse/Dot"));
    // Only the component is switched off here; the object stays active, yet its whole tree drops
    // out.
    engine().findPath("/UI")->getComponent<platform::Canvas>()->setEnabled(false);
    EXPECT_THAT(paths(), ::testing::IsEmpty());
}

} // namespace
