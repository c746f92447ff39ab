/*
 * Feeds hand-built SDL events and direct calls into the shared Input state of a running engine and
 * checks what game code reads back. The fixture writes the input settings and a scene with a probe
 * and one canvas button, then starts the engine and loads the scene. An event or call changes the
 * state at once, while frames() moves it on from down to held or from ended to gone, so the order
 * of events, checks and frames matters.
 */
#include "../core/EngineFixture.h"
#include "../ui/UiProbe.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

#include <SDL.h>

using platform::Input;
using platform::TouchPhase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::UiProbe;

namespace {

// Notes what each frame shows it of the Pause button.
class PauseWatcher : public platform::Component {
  public:
    std::vector<std::string> seen;
    void onFrame() override {
        // buttonDown is asked first, so a frame in which both calls are true is noted as "down".
        // An idle frame adds an empty string, which keeps one entry per frame.
        seen.push_back(Input::buttonDown("Pause") ? "down" : Input::button("Pause") ? "held" : "");
    }
};
DECLARE_COMPONENT(PauseWatcher, platform::Component) {}

class InputTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings and scene are written before start(), so they are on disk whenever the engine
        // reads them. "Jump" is left out here, which makes it the unknown button of the tests.
        testing_support::writeFile(
            content_.path() / "input.json",
            R"({"buttons": {"Pause": {"keys": ["Escape"]}}, "axes": {"Horizontal": {}}})");
        scene("Play", R"({"objects": [
          {"name": "Probe", "components": [{"type": "UiProbe"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "PauseButton", "components": [
              {"type": "RectPlacement", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                   "size": [100, 100]}},
              {"type": "Button", "fields": {"onClick": [)" +
                          testing_support::clickBinding("pause") + R"(]}}]}]}
        ]})");
        start().loadSceneNow("Play");
    }
    UiProbe& probe() { return *engine().findPath("/Probe")->getComponent<UiProbe>(); }

    static SDL_Event key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL keeps the coordinates of motion and button events in different union members, so the
        // type decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(InputTest, AComponentSeesAPressGoDownInExactlyOneFrame) {
    auto& watcher = engine().findPath("/Probe")->addComponent<PauseWatcher>();
    frames(2);
    // The press falls between the second and third frame, so the third entry is "down" and the
    // later ones are "held".
    EXPECT_TRUE(Input::press("Pause"));
    frames(3);
    EXPECT_THAT(watcher.seen, ElementsAre("", "", "down", "held", "held"));
    EXPECT_TRUE(Input::button("Pause"));
    EXPECT_TRUE(Input::release("Pause"));
    EXPECT_TRUE(Input::buttonUp("Pause"));
    EXPECT_FALSE(Input::press("Jump")) << "no such button in this content's settings";
    EXPECT_FALSE(Input::button("Jump"));
    // Setting 2 is accepted but clamped: the axis reads back as 1.
    EXPECT_TRUE(Input::setAxis("Horizontal", 2));
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::touch(3).id, 0) << "out of range: a default touch, no crash";
}

TEST_F(InputTest, KeyboardEventsDriveNamedButtonsAndKeys) {
    platform::sdl_input::handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(Input::buttonDown("Pause"));
    EXPECT_TRUE(Input::keyDown("Escape"));
    // Without this frame the first press would still count as down, and the check after the repeat
    // would prove nothing.
    frames(1);
    SDL_Event repeat = key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    repeat.key.repeat = 1; // the keyboard's repeats are not presses
    platform::sdl_input::handleEvent(repeat);
    EXPECT_FALSE(Input::buttonDown("Pause"));
    platform::sdl_input::handleEvent(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(Input::buttonUp("Pause"));
    EXPECT_FALSE(Input::key("Escape"));
}

TEST_F(InputTest, TheMouseIsOneFingerAndATouchOnAWidgetGoesToItFirst) {
    namespace sdl = platform::sdl_input;
    sdl::handleEvent(mouse(SDL_MOUSEMOTION, 500, 500)); // no button down: no touch
    EXPECT_EQ(Input::touchCount(), 0);

    sdl::handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 500, 400));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::touch(0).onWidget);
    frames(1);
    sdl::handleEvent(mouse(SDL_MOUSEMOTION, 520, 390));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    // Measured from the press: 520 - 500 = 20 and 390 - 400 = -10.
    EXPECT_EQ(Input::touch(0).delta, glm::vec2(20, -10));
    sdl::handleEvent(mouse(SDL_MOUSEBUTTONUP, 520, 390));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // On the button: the canvas takes it, the game still sees the finger, the lift clicks.
    sdl::handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    EXPECT_TRUE(Input::touch(0).onWidget);
    EXPECT_THAT(probe().clicks, IsEmpty());
    // The lift is 10 pixels off the press each way but still inside the 100 x 100 button, so it
    // clicks.
    sdl::handleEvent(mouse(SDL_MOUSEBUTTONUP, 60, 40));
    EXPECT_THAT(probe().clicks, ElementsAre("pause"));
    frames(2); // a tap quicker than a frame still shows a frame of its end
    EXPECT_EQ(Input::touchCount(), 0);

    // Fingers arrive as fractions of the screen; two fingers get two ids.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    sdl::handleEvent(finger);
    finger.tfinger.fingerId = 9;
    sdl::handleEvent(finger);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Half the screen each way is (640, 360), which makes the test window 1280 x 720.
    EXPECT_EQ(Input::touch(0).position, glm::vec2(640, 360));
    EXPECT_NE(Input::touch(0).id, Input::touch(1).id);
}

} // namespace
