/*
 * Drives touch controls through the public input calls and checks what game code would see. Each
 * test starts from one scene holding a joystick, touch buttons, plain canvas buttons and a probe
 * that records clicks by label. Fingers are sent in with touch() and keys through the input state;
 * results are read back from Input, from the components and from the probe's ordered list. The
 * effects of a touch are checked straight away, with no frame run in between, while frames() is
 * used where a one-frame press has to expire or a key press has to reach InputButtonPress.
 */
#include "../core/EngineFixture.h"
#include "../ui/UiProbe.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/touch/InputButtonPress.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/Image.h"

using platform::Input;
using platform::TouchPhase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::clickBinding;
using testing_support::UiProbe;
using testing_support::at;

namespace {


// Builds the JSON for one touch button. The place argument is itself a finished component, such as
// the result of at(), and goes first in the array, so the text after it begins with a comma.
// Arguments are pasted in unescaped and must not contain quotes. The object name labels the clicks
// ("Fire press", "Fire release"), while buttonName is the input it drives, so two objects can
// share one input.
std::string touchButton(const std::string& name, const std::string& place, const std::string& buttonName) {
    return R"({"name": ")" + name + R"(", "components": [)" + place +
           R"(, {"type": "Image", "fields": {"color": [1, 0.5, 1, 1]}}, {"type": "TouchButton", "fields": {
             "buttonName": ")" +
           buttonName + R"(", "pressedTint": [0.5, 0.5, 0.5, 1], "onPress": [)" +
           clickBinding(name + " press") + R"(], "onRelease": [)" + clickBinding(name + " release") + "]}}]}";
}

// Builds a plain canvas button, whose single click is recorded under the bare object name. With
// interactable false it is still visible but should refuse taps, which the Locked button relies
// on.
std::string uiButton(const std::string& name, const std::string& place, bool interactable = true) {
    return R"({"name": ")" + name + R"(", "components": [)" + place +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
           (interactable ? "true" : "false") + R"(, "onClick": [)" + clickBinding(name) + "]}}]}";
}

// A 200 x 200 joystick at (100, 400): its centre is (200, 500), its reach 100 pixels.
class TouchControlsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fire4 lists no on-screen control because the touch buttons carry that very name; Jump is
        // reached from a differently named control through "onScreen". The joystick's fields in
        // the scene name no axes, yet the tests read it through Horizontal and Vertical, so both
        // names have to stay.
        testing_support::writeFile(content_.path() / "input.json", R"({
          "buttons": {"Fire4": {"keys": ["F"]}, "Jump": {"keys": ["Space"], "onScreen": ["JumpPad"]},
                      "Pause": {"keys": ["Escape"]}},
          "axes": {"Horizontal": {"negative": ["A"], "positive": ["D"]},
                   "Vertical": {"negative": ["S"], "positive": ["W"]}}})");
        // Touch points in the tests depend on these rectangles: Fire covers x 900 to 1000 and y
        // 400 to 500, so (950, 450) is its middle, and (1150, 450) is the middle of Fire2. Cover
        // comes after the touch controls among its siblings so that it lies on top of them once
        // active, and its y range of 300 to 720 leaves BtnPause free.
        scene("Play", R"({"objects": [
          {"name": "Probe", "components": [{"type": "UiProbe"}]},
          {"name": "Keys", "components": [{"type": "InputButtonPress", "fields": {"buttonName": "Pause",
             "buttons": [null, "/UI/Resume:Button", "/UI/Locked:Button", "/UI/BtnPause:Button"]}}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Stick", "components": [)" +
                          at(100, 400, 200, 200) +
                          R"(, {"type": "TouchJoystick", "fields": {"knob": "/UI/Stick/Knob"}}],
             "children": [
               {"name": "Base", "components": [{"type": "Image"}]},
               {"name": "Knob", "components": [)" +
                          at(75, 75, 50, 50) + R"(, {"type": "Image"}]}]},
            )" + touchButton("Fire", at(900, 400, 100, 100), "Fire4") +
                          R"(,
            )" + touchButton("Fire2", at(1100, 400, 100, 100), "Fire4") +
                          R"(,
            )" + touchButton("JumpPad", at(900, 550, 100, 100), "JumpPad") +
                          R"(,
            )" + uiButton("BtnPause", at(1180, 0, 100, 100)) +
                          R"(,
            )" + uiButton("Locked", at(1180, 150, 100, 100), false) +
                          R"(,
            {"name": "Cover", "active": false, "components": [)" +
                          at(0, 300, 1280, 420) + R"(, {"type": "Image"}]},
            {"name": "Resume", "active": false, "components": [)" +
                          at(600, 300, 100, 100) +
                          R"(, {"type": "Image"}, {"type": "Button", "fields": {"onClick": [)" +
                          clickBinding("Resume") + R"(]}}]}
          ]}
        ]})");
        start().loadSceneNow("Play");
        frames(1);
    }
    // The path must name an existing object, since the result is dereferenced directly. Inactive
    // objects have to be found too: tests use this to switch on Cover and Resume.
    platform::SceneObject& find(const char* path) { return *engine().findPath(path); }
    platform::TouchJoystick& stick() { return *find("/UI/Stick").getComponent<platform::TouchJoystick>(); }
    platform::TouchButton& fire() { return *find("/UI/Fire").getComponent<platform::TouchButton>(); }
    UiProbe& probe() { return *find("/Probe").getComponent<UiProbe>(); }
    platform::InputState& state() { return platform::InputSystem::current()->state(); }
    void touch(int finger, glm::vec2 at, TouchPhase phase) { Input::setTouch(finger, at, phase); }
};

TEST_F(TouchControlsTest, AJoystickFollowsItsFingerWhereverItMovesUntilLifted) {
    struct Case {
        const char* what;
        glm::vec2 finger;
        glm::vec2 value;
    };
    // Expected values are the finger's offset from (200, 500) divided by the reach of 100, with y
    // flipped, and scaled back to length 1 when longer. Offset (300, 400) has length 500 and gives
    // (0.6, -0.8). The last finger is over Fire: offset (750, -50), length about 751.7, gives
    // (0.9978, 0.0665).
    const Case cases[] = {
        {"half way to the right", {250, 500}, {0.5f, 0.0f}},
        {"up is positive, as forward is", {200, 450}, {0.0f, 0.5f}},
        {"past the edge it stays on the unit circle", {200 + 300, 500 + 400}, {0.6f, -0.8f}},
        {"far off the joystick, over another control, it still drives it",
         {950, 450},
         {0.997785f, 0.066519f}},
    };
    // Half a step is the furthest a value rounded to the nearest step can be from the exact one.
    constexpr double step = 0.5 / 4096; // the joystick reads in steps of 1/4096
    touch(0, {200, 500}, TouchPhase::Began);
    EXPECT_EQ(stick().value(), glm::vec2(0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        touch(0, c.finger, TouchPhase::Moved);
        EXPECT_NEAR(stick().value().x, c.value.x, step);
        EXPECT_NEAR(stick().value().y, c.value.y, step);
        EXPECT_NEAR(Input::axis("Horizontal"), c.value.x, step);
        EXPECT_NEAR(Input::axis("Vertical"), c.value.y, step);
    }
    EXPECT_FALSE(fire().held()) << "the finger belongs to the joystick";
    // The knob travels up to half the joystick's size from its place, y down on the canvas.
    touch(0, {400, 500}, TouchPhase::Moved);
    // The finger is 200 pixels from the centre, but the knob stops at 100. Its local position is
    // measured from its resting place, hence zero after the finger lifts.
    EXPECT_EQ(find("/UI/Stick/Knob").localPosition(), glm::vec3(100, 0, 0));
    touch(0, {200, 300}, TouchPhase::Moved);
    EXPECT_EQ(find("/UI/Stick/Knob").localPosition(), glm::vec3(0, -100, 0));

    touch(0, {200, 300}, TouchPhase::Ended);
    EXPECT_EQ(stick().value(), glm::vec2(0.0f));
    EXPECT_EQ(Input::axis("Vertical"), 0.0f);
    EXPECT_EQ(find("/UI/Stick/Knob").localPosition(), glm::vec3(0.0f));
}

TEST_F(TouchControlsTest, FingersAreRoutedOneByOne) {
    touch(0, {200, 500}, TouchPhase::Began);
    touch(1, {950, 450}, TouchPhase::Began);
    touch(0, {300, 500}, TouchPhase::Moved);
    EXPECT_TRUE(Input::buttonDown("Fire4"));
    EXPECT_TRUE(Input::button("Fire4"));
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f);
    // The down edge is tested before this frame and the held state on both sides of it, so moving
    // the call would change what is proved.
    frames(1);
    EXPECT_FALSE(Input::buttonDown("Fire4")) << "a press is down for one frame";
    EXPECT_TRUE(Input::button("Fire4"));

    touch(1, {950, 450}, TouchPhase::Ended);
    EXPECT_TRUE(Input::buttonUp("Fire4"));
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f) << "the joystick's finger is still down";
    // A finger put down on a plain button goes to the canvases and clicks it there.
    touch(2, {1200, 50}, TouchPhase::Began);
    touch(2, {1200, 50}, TouchPhase::Ended);
    // The list is in order of events: the touch button reports press and release separately, the
    // plain button one click, and the joystick's finger adds nothing.
    EXPECT_THAT(probe().clicks, ElementsAre("Fire press", "Fire release", "BtnPause"));
}

TEST_F(TouchControlsTest, ANamedInputMergesEverythingThatDrivesIt) {
    // Buttons: any source holds it; it comes up only when the last one lets go.
    touch(0, {950, 450}, TouchPhase::Began);
    touch(1, {1150, 450}, TouchPhase::Began); // a second button of the same name
    state().setKey(platform::keyCode("F"), true);
    // Sources let go one at a time: first finger 0, then the key, which leaves finger 1 on Fire2
    // as the only one holding Fire4.
    touch(0, {950, 450}, TouchPhase::Ended);
    state().setKey(platform::keyCode("F"), false);
    EXPECT_TRUE(Input::button("Fire4"));
    touch(1, {1150, 450}, TouchPhase::Ended);
    EXPECT_FALSE(Input::button("Fire4"));
    // A control named in an input's "onScreen" list drives it too.
    touch(2, {950, 600}, TouchPhase::Began);
    EXPECT_TRUE(Input::button("Jump"));
    touch(2, {950, 600}, TouchPhase::Ended);

    // Axes: the source pushed furthest wins, whichever way.
    struct Case {
        const char* what;
        bool keyD;
        float code;
        float stickX; // finger offset from the centre, in reach
        float axis;
    };
    // Magnitudes are compared and the winner keeps its sign: 0.3 against -0.75 gives -0.75, while
    // 0.9 against -0.75 gives 0.9. The stick offsets are whole multiples of 1/4096, which is why
    // the tight 1e-5 tolerance holds.
    const Case cases[] = {
        {"a key held beats a joystick pushed half the other way", true, 0.0f, -0.5f, 1.0f},
        {"a joystick beats the console's smaller value", false, 0.3f, -0.75f, -0.75f},
        {"the console's larger value beats the joystick", false, 0.9f, -0.75f, 0.9f},
        {"alone, the joystick", false, 0.0f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Key and console values persist in the input state, so each case sets both again, even to
        // false or zero. The finger is lifted at the end of the loop for the same reason.
        state().setKey(platform::keyCode("D"), c.keyD);
        state().setAxis("Horizontal", c.code);
        touch(0, {200, 500}, TouchPhase::Began);
        touch(0, {200 + 100 * c.stickX, 500}, TouchPhase::Moved);
        EXPECT_NEAR(Input::axis("Horizontal"), c.axis, 1e-5);
        touch(0, {200, 500}, TouchPhase::Ended);
    }
}

TEST_F(TouchControlsTest, AHeldButtonShowsItsTintAndLetsGoWhenHidden) {
    auto& image = *find("/UI/Fire").getComponent<platform::Image>();
    touch(0, {950, 450}, TouchPhase::Began);
    touch(1, {950, 460}, TouchPhase::Began); // two fingers: held until both lift
    // The tint multiplies the image's own colour per channel: (1, 0.5, 1, 1) times (0.5, 0.5, 0.5,
    // 1). The second finger must not apply it twice.
    EXPECT_EQ(image.color, (platform::Color{0.5f, 0.25f, 0.5f, 1}));
    touch(0, {950, 450}, TouchPhase::Ended);
    EXPECT_TRUE(fire().held());

    // Finger 1 is still down here, so hiding the button is what has to release the input, restore
    // the colour and fire the release binding. Two fingers still make one press and one release.
    find("/UI/Fire").setActive(false);
    EXPECT_FALSE(Input::button("Fire4"));
    EXPECT_EQ(image.color, (platform::Color{1, 0.5f, 1, 1}));
    EXPECT_THAT(probe().clicks, ElementsAre("Fire press", "Fire release"));
    // Shown again, the finger that was held when it hid no longer drives it.
    find("/UI/Fire").setActive(true);
    // The point is inside the button, so this shows that moving over it is not enough to take hold
    // of it again.
    touch(1, {950, 470}, TouchPhase::Moved);
    EXPECT_FALSE(fire().held());
}

TEST_F(TouchControlsTest, APanelOverTheControlsKeepsFingersFromThem) {
    touch(0, {200, 500}, TouchPhase::Began);
    find("/UI/Cover").setActive(true);
    // The joystick under the cover keeps the finger it had...
    touch(0, {300, 500}, TouchPhase::Moved);
    EXPECT_EQ(stick().value(), glm::vec2(1.0f, 0.0f));
    // ...but new fingers land on the cover.
    touch(1, {950, 450}, TouchPhase::Began);
    EXPECT_FALSE(Input::button("Fire4"));
    // Lifting the first finger frees the joystick, so the zero below can only mean that finger 2
    // was kept out by the cover, not that the stick was already taken.
    touch(0, {300, 500}, TouchPhase::Ended);
    touch(2, {200, 500}, TouchPhase::Began);
    touch(2, {300, 500}, TouchPhase::Moved);
    EXPECT_EQ(stick().value(), glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, ANamedInputTapsTheFirstButtonOfItsListThatTakesTaps) {
    // One frame runs with the key down so the press is noticed, and one with it up so the next
    // call counts as a new press.
    auto pausePressed = [&] {
        state().setKey(platform::keyCode("Escape"), true);
        frames(1);
        state().setKey(platform::keyCode("Escape"), false);
        frames(1);
    };
    // The empty entry is skipped, the hidden Resume and the locked button pass the tap on.
    pausePressed();
    EXPECT_THAT(probe().clicks, ElementsAre("BtnPause"));
    // Resume stands before BtnPause in the list, so once visible it takes the tap and BtnPause
    // gets no second click.
    find("/UI/Resume").setActive(true);
    pausePressed();
    EXPECT_THAT(probe().clicks, ElementsAre("BtnPause", "Resume"));
    // Held down it is one press, not one a frame.
    state().setKey(platform::keyCode("Escape"), true);
    frames(5);
    // Two clicks came from the earlier presses, so five frames of holding may add just one.
    EXPECT_EQ(probe().clicks.size(), 3u);
}

} // namespace
