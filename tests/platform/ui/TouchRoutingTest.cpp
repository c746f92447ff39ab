/*
 * Sends taps, touches and mouse hover at canvas points and checks which widget reacts. Each test
 * starts from the same scene, in which widgets overlap on purpose and a probe component records
 * button clicks and slider values. A touch is a sequence of down, moves and up under one id, and
 * the widget that took the down keeps following that id until it lifts. Results are read from the
 * probe's lists and from the state of the buttons and sliders themselves.
 */
#include "../core/EngineFixture.h"
#include "UiProbe.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchRouting.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::clickBinding;
using testing_support::UiProbe;
using testing_support::at;

namespace {


// The click binding is built from the button's own name, which is how the probe's list tells which
// button was clicked. Children are nested inside the button's object, so their positions count
// from its corner.
std::string button(const std::string& name, const std::string& place, bool interactable = true,
                   const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + place +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
           (interactable ? "true" : "false") + R"(, "onClick": [)" + clickBinding(name) + "]}}]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

std::string image(const std::string& name, const std::string& place, bool takesTouches = true) {
    return R"({"name": ")" + name + R"(", "components": [)" + place +
           R"(, {"type": "Image", "fields": {"takesTouches": )" + (takesTouches ? "true" : "false") + "}}]}";
}

class TouchRoutingTest : public testing_support::EngineTest {
  protected:
    // Three pairs share a rectangle: Cover lies on Covered, Locked on UnderLocked and Glass on
    // Through. Lower spans x 100 to 300 and Upper 250 to 450, so they overlap from 250 to 300.
    // Back is anchored to all four corners and fills the canvas, so it takes any touch that
    // nothing above it takes.
    void SetUp() override {
        EngineTest::SetUp();
        // Later siblings lie on top of earlier ones.
        scene("Menu", R"({"objects": [
          {"name": "Probe", "components": [{"type": "UiProbe"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            )" +
                          image("Back", "{\"type\": \"RectPlacement\", \"fields\": {\"anchorMin\": [0, 0], "
                                        "\"anchorMax\": [1, 1], \"size\": [0, 0]}}") +
                          R"(,
            )" + button("Covered", at(100, 100, 200, 100)) +
                          R"(,
            )" + image("Cover", at(100, 100, 200, 100)) +
                          R"(,
            )" + button("UnderLocked", at(400, 100, 200, 100)) +
                          R"(,
            )" + button("Locked", at(400, 100, 200, 100), false) +
                          R"(,
            {"name": "Panel", "active": false, "children": [)" +
                          button("InPanel", at(700, 100, 200, 100)) + R"(]},
            )" + button("Lower", at(100, 400, 200, 100)) +
                          R"(,
            )" + button("Upper", at(250, 400, 200, 100)) +
                          R"(,
            )" + button("Through", at(700, 400, 200, 100)) +
                          R"(,
            )" + image("Glass", at(700, 400, 200, 100), false) +
                          R"(,
            )" + button("WithIcon", at(1000, 400, 200, 100), true, image("Icon", at(10, 10, 50, 50))) +
                          R"(,
            {"name": "Volume", "components": [)" +
                          at(100, 600, 400, 40) + R"(, {"type": "Slider", "fields": {
                "maximum": 10, "fillRect": "/UI/Volume/Fill", "handleRect": "/UI/Volume/Handle",
                "onValueChanged": [{"target": "/Probe", "component": "UiProbe", "operation": "Changed"}]}}],
             "children": [
               {"name": "Fill", "components": [{"type": "RectPlacement", "fields": {"size": [0, 0]}}, {"type": "Image"}]},
               {"name": "Handle", "components": [{"type": "RectPlacement", "fields": {"size": [20, 0]}}, {"type": "Image"}]}]},
            {"name": "Frozen", "components": [)" +
                          at(700, 600, 400, 40) + R"(, {"type": "Slider", "fields": {
                "interactable": false, "maximum": 10}}]}
          ]}
        ]})");
        start().loadSceneNow("Menu");
        frames(1);
    }
    // The reference is taken without a check, which holds because the scene built in SetUp has
    // /Probe with this component.
    UiProbe& probe() { return *engine().findPath("/Probe")->getComponent<UiProbe>(); }
    // Gives the taker's path, or "nothing" when no widget took the tap, so that a failed
    // comparison prints readable names.
    std::string tap(glm::vec2 point) {
        const platform::ObjectRef taker = platform::ui::tapAt(point);
        return taker ? taker->path() : "nothing";
    }
};

TEST_F(TouchRoutingTest, ATapGoesToTheTopmostShownWidgetThatTakesTouches) {
    struct Case {
        const char* what;
        glm::vec2 point;
        std::string taker;
        std::vector<std::string> clicks;
    };
    // Locked has an ordinary button right beneath it, so the empty click list also shows that the
    // touch is not passed down. Icon covers 1010 to 1060 by 410 to 460, so (1020, 420) hits it,
    // yet the button around it is the taker.
    const Case cases[] = {
        {"a cover image keeps the touch from the button below", {150, 150}, "/UI/Cover", {}},
        {"a button that is not interactable takes the touch and ignores it", {450, 150}, "/UI/Locked", {}},
        {"a hidden panel's button gets nothing; what lies behind takes it", {750, 150}, "/UI/Back", {}},
        {"of two overlapping buttons the later one wins", {275, 450}, "/UI/Upper", {"Upper"}},
        {"the earlier one still takes touches outside the overlap", {150, 450}, "/UI/Lower", {"Lower"}},
        {"an image that takes no touches lets them through", {750, 450}, "/UI/Through", {"Through"}},
        {"a picture inside a button is part of it", {1020, 420}, "/UI/WithIcon", {"WithIcon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one probe, so clicks from the case before must be cleared.
        probe().clicks.clear();
        EXPECT_EQ(tap(c.point), c.taker);
        EXPECT_EQ(probe().clicks, c.clicks);
    }
}

TEST_F(TouchRoutingTest, AShownPanelsButtonTakesTapsAndNothingOnTheCanvasTakesNone) {
    engine().findPath("/UI/Panel")->setActive(true);
    EXPECT_EQ(tap({750, 150}), "/UI/Panel/InPanel");
    // Back is the one shown widget at (1200, 50), so hiding it leaves nothing there to take the
    // tap.
    engine().findPath("/UI/Back")->setActive(false);
    EXPECT_EQ(tap({1200, 50}), "nothing");
    EXPECT_THAT(probe().clicks, ElementsAre("InPanel"));
}

TEST_F(TouchRoutingTest, AButtonClicksWhenTheTouchThatPressedItLiftsOverIt) {
    namespace ui = platform::ui;
    auto& lower = *engine().findPath("/UI/Lower")->getComponent<platform::Button>();
    EXPECT_TRUE(ui::touchDown(3, {150, 450}));
    EXPECT_TRUE(lower.pressed());
    EXPECT_THAT(probe().clicks, IsEmpty()); // nothing on the way down

    // Lower ends at y = 500 and the Volume slider at 640, so y = 650 is off both.
    ui::touchMoved(3, {150, 650}); // off the button: no longer shown pressed
    EXPECT_FALSE(lower.pressed());
    ui::touchUp(3, {150, 650});
    EXPECT_THAT(probe().clicks, IsEmpty());

    ui::touchDown(4, {150, 450});
    // Leaving the button does not end its hold on the touch. The same id coming back presses it
    // again, and lifting there gives one click.
    ui::touchMoved(4, {150, 650});
    ui::touchMoved(4, {160, 460}); // back over it
    EXPECT_TRUE(lower.pressed());
    ui::touchUp(4, {160, 460});
    EXPECT_THAT(probe().clicks, ElementsAre("Lower"));
    EXPECT_FALSE(lower.pressed());
}

TEST_F(TouchRoutingTest, TheButtonUnderTheMouseShowsAHoverTintDistinctFromPressed) {
    namespace ui = platform::ui;
    // The mouse's position is passed to the current canvas system's touch object, apart from the
    // touch calls, which take an id.
    auto& touches = ui::CanvasSystem::current()->touches();
    auto& lower = *engine().findPath("/UI/Lower")->getComponent<platform::Button>();
    auto& covered = *engine().findPath("/UI/Covered")->getComponent<platform::Button>();
    const platform::Color plain{1, 1, 1, 1};
    EXPECT_EQ(lower.tint(), plain);

    touches.hover(glm::vec2(150, 450));
    EXPECT_TRUE(lower.hovered());
    EXPECT_EQ(lower.tint(), lower.hoverTint);
    EXPECT_NE(lower.hoverTint, lower.pressedTint);
    // The mouse still hovers here, so both states hold at once and the tint shows which one wins.
    ui::touchDown(1, {150, 450});
    EXPECT_EQ(lower.tint(), lower.pressedTint) << "pressed wins over hovered";
    ui::touchUp(1, {150, 450});

    // Cover takes touches, so it also keeps the hover from the button beneath it.
    touches.hover(glm::vec2(150, 150)); // under the cover image
    EXPECT_FALSE(covered.hovered());
    EXPECT_EQ(covered.tint(), plain);
    touches.hover(std::nullopt); // the mouse left the window
    EXPECT_EQ(lower.tint(), plain);
}

TEST_F(TouchRoutingTest, AButtonHiddenOrLockedWhileHeldDoesNotClick) {
    namespace ui = platform::ui;
    ui::touchDown(1, {150, 450});
    // The button is shown again before the touch lifts over it, so its state at the lift looks
    // normal. The click is missing because hiding it in between ended the press.
    engine().findPath("/UI/Lower")->setActive(false);
    engine().findPath("/UI/Lower")->setActive(true);
    ui::touchUp(1, {150, 450});

    ui::touchDown(2, {150, 450});
    // Here the button stays shown and is locked while held, which must stop the click at the lift.
    engine().findPath("/UI/Lower")->getComponent<platform::Button>()->interactable = false;
    ui::touchUp(2, {150, 450});
    EXPECT_THAT(probe().clicks, IsEmpty());
}

TEST_F(TouchRoutingTest, DraggingASliderSetsItsValueAlongTheTrackAndMovesFillAndHandle) {
    namespace ui = platform::ui;
    auto& volume = *engine().findPath("/UI/Volume")->getComponent<platform::Slider>();
    auto& fill = *engine().findPath("/UI/Volume/Fill")->getComponent<platform::RectPlacement>();
    auto& handle = *engine().findPath("/UI/Volume/Handle")->getComponent<platform::RectPlacement>();

    // The track runs from x = 100 to 500 and the maximum is 10, so x = 200 gives (200 - 100) / 400
    // * 10 = 2.5. A slider takes its value on the way down, unlike a button, which waits for the
    // lift.
    ui::touchDown(1, {200, 620}); // a quarter of the way along the track
    EXPECT_FLOAT_EQ(volume.value(), 2.5f);
    ui::touchMoved(1, {400, 700}); // off the track sideways: the drag goes on
    EXPECT_FLOAT_EQ(volume.value(), 7.5f);
    // x = 900 would be twice the track's length and is held at the maximum of 10.
    ui::touchMoved(1, {900, 620}); // past its end: the maximum
    EXPECT_FLOAT_EQ(volume.value(), 10.0f);
    ui::touchUp(1, {900, 620});
    ui::touchMoved(1, {100, 620}); // lifted: moves no longer drag
    EXPECT_FLOAT_EQ(volume.value(), 10.0f);
    // Three entries for three changes: the lift at the end position and the move after it add
    // none.
    EXPECT_THAT(probe().values, ElementsAre(2.5f, 7.5f, 10.0f));

    // 4 of 10 is the fraction 0.4, which becomes the fill's right anchor and the handle's left
    // one.
    volume.setValue(4);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.4f);
    const auto handleRect = ui::screenRect(*engine().findPath("/UI/Volume/Handle"));
    ASSERT_TRUE(handleRect);
    // The handle is centred on its anchor, 100 + 160 = 260, whatever its own width of 20.
    EXPECT_FLOAT_EQ(handleRect->center().x, 100 + 0.4f * 400);

    auto& frozen = *engine().findPath("/UI/Frozen")->getComponent<platform::Slider>();
    // A slider that is not interactable still takes the touch, so nothing behind it reacts. An
    // interactable one would show (1000 - 700) / 400 * 10 = 7.5 here.
    EXPECT_TRUE(ui::touchDown(2, {1000, 620}));
    ui::touchMoved(2, {1050, 620});
    EXPECT_FLOAT_EQ(frozen.value(), 0.0f);
}

} // namespace
