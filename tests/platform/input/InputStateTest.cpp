/*
 * Checks how raw input events become the buttons, axes and touches that a game reads in each
 * frame. The tests feed events to an InputState, ask it questions and then call endFrame, which
 * closes the frame: what went down or up is forgotten, and what is held stays. Named inputs come
 * from one small settings text shared by the tests, and touches need no settings.
 */
#include "platform/input/InputState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::InputSettings;
using platform::InputState;
using platform::keyCode;
using platform::TouchPhase;

// Fire4 can be driven by a key, a trigger and an on-screen button. Horizontal has a dead zone of
// 0.2, and the minus in -lefty turns that stick's direction round.
InputSettings settings() {
    return InputSettings::parse(R"({
      "buttons": {"Jump": {"keys": ["Space"], "gamepad": ["a"]},
                  "Fire4": {"keys": ["F"], "gamepad": ["righttrigger"], "onScreen": ["FireButton"]}},
      "axes": {"Horizontal": {"negative": ["Left"], "positive": ["Right"], "gamepad": ["leftx"], "deadZone": 0.2},
               "Vertical": {"gamepad": ["-lefty"], "onScreen": ["Stick"]}}})",
                                "input.json");
}

TEST(InputState, AMappedKeyGoesDownForExactlyOneFrame) {
    InputState input(settings());
    const int space = keyCode("space");
    struct Frame {
        const char* what;
        int press; // 1 down, 0 up, -1 nothing
        bool down, held, up;
    };
    const Frame frames[] = {
        {"pressed", 1, true, true, false},
        {"still held", -1, false, true, false},
        {"a repeat changes nothing", 1, false, true, false},
        {"released", 0, false, false, true},
        {"then nothing", -1, false, false, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        // Events come before the questions and endFrame after them, as the down and up answers
        // last only until the frame is closed.
        if (f.press >= 0) input.setKey(space, f.press == 1);
        EXPECT_EQ(input.buttonDown("Jump"), f.down);
        EXPECT_EQ(input.button("Jump"), f.held);
        EXPECT_EQ(input.buttonUp("Jump"), f.up);
        EXPECT_EQ(input.keyDown(space), f.down);
        input.endFrame();
    }
    // Down and up again between two frames: the frame still sees it go down.
    input.setKey(space, true);
    input.setKey(space, false);
    // Going down is remembered apart from being held, so a press shorter than a frame is not lost
    // even though the button is already up.
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_FALSE(input.button("Jump"));
    // A name that is not in the settings reads as not pressed and is no error.
    EXPECT_FALSE(input.buttonDown("Nothing"));
}

TEST(InputState, AButtonIsHeldWhileAnyOfItsSourcesHoldsIt) {
    InputState input(settings());
    input.setKey(keyCode("F"), true);
    // Closing the frame forgets that the key went down, so the check below can only see what the
    // on-screen button adds.
    input.endFrame();
    input.setOnScreenButton("FireButton", true);
    EXPECT_FALSE(input.buttonDown("Fire4")) << "already held by the key";
    // The key lets go while the on-screen button still holds, so Fire4 stays held. It goes up only
    // when the last source lets go.
    input.setKey(keyCode("F"), false);
    EXPECT_TRUE(input.button("Fire4"));
    input.setOnScreenButton("FireButton", false);
    EXPECT_TRUE(input.buttonUp("Fire4"));
    input.endFrame();
    // The trigger is an analogue axis used as a button: 0.4 is below the half-way point and 0.8
    // above it.
    input.setGamepadAxis(0, platform::gamepadAxisCode("righttrigger"), 0.4f);
    EXPECT_FALSE(input.button("Fire4")) << "a trigger holds the button past half way";
    input.setGamepadAxis(0, platform::gamepadAxisCode("righttrigger"), 0.8f);
    EXPECT_TRUE(input.buttonDown("Fire4"));
    // Removing the gamepad lets go of whatever it was holding, or the trigger would stay pressed
    // with nobody there to release it.
    input.removeGamepad(0);
    EXPECT_FALSE(input.button("Fire4"));
    // The result tells whether the settings have a button of that name.
    EXPECT_TRUE(input.setButton("Jump", true));
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_FALSE(input.setButton("Nothing", true));
}

TEST(InputState, AxesCombineKeysSticksAndOnScreenControls) {
    const int leftx = platform::gamepadAxisCode("leftx"), lefty = platform::gamepadAxisCode("lefty");
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        float stickX, stickY;
        float horizontal, vertical;
    };
    // Past the dead zone the stick is rescaled to start from 0: (0.6 - 0.2) / (1 - 0.2) = 0.5,
    // while 0.15 is inside and reads 0. With the key held as well, 1 + 0.5 is cut to 1. Vertical
    // is inverted, so -1 reads as 1.
    const Case cases[] = {
        {"at rest", {}, 0, 0, 0, 0},
        {"a key pushes fully", {"Right"}, 0, 0, 1, 0},
        {"opposite keys cancel", {"Left", "Right"}, 0, 0, 0, 0},
        {"inside the dead zone a stick reads 0", {}, 0.15f, 0, 0, 0},
        {"past it the stick rises from 0", {}, 0.6f, 0, 0.5f, 0},
        {"key and stick add up to at most 1", {"Right"}, 0.6f, 0, 1, 0},
        {"an inverted stick: up reads positive", {}, 0, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new state for each case, so that no key or stick carries over.
        InputState input(settings());
        for (const char* k : c.keys)
            input.setKey(keyCode(k), true);
        input.setGamepadAxis(1, leftx, c.stickX);
        input.setGamepadAxis(1, lefty, c.stickY);
        EXPECT_NEAR(input.axis("Horizontal"), c.horizontal, 1e-5);
        EXPECT_NEAR(input.axis("Vertical"), c.vertical, 1e-5);
    }
    InputState input(settings());
    input.setOnScreenAxis("Stick", -0.25f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.25f);
    EXPECT_EQ(input.axis("Nothing"), 0.0f);
}

TEST(InputState, AFingerGoesThroughItsPhasesFrameByFrame) {
    InputState input;
    struct Frame {
        const char* what;
        std::function<void(InputState&)> act;
        int count;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    const Frame frames[] = {
        {"put down",
         [](InputState& s) {
             s.touchBegan(0, {10, 20}, false);
         },
         1,
         TouchPhase::Began,
         {10, 20},
         {0, 0}},
        {"held still", [](InputState&) {}, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {"moved twice in one frame",
         [](InputState& s) {
             // The delta is measured from where the finger was in the last frame, not from the
             // last event: (15, 24) - (10, 20) = (5, 4).
             s.touchMoved(0, {13, 20});
             s.touchMoved(0, {15, 24});
         },
         1,
         TouchPhase::Moved,
         {15, 24},
         {5, 4}},
        {"still again", [](InputState&) {}, 1, TouchPhase::Stationary, {15, 24}, {0, 0}},
        {"lifted",
         [](InputState& s) {
             s.touchEnded(0, {15, 24});
         },
         1,
         TouchPhase::Ended,
         {15, 24},
         {0, 0}},
        {"gone", [](InputState&) {}, 0, TouchPhase::Began, {}, {}},
        // A tap quicker than a frame: the frame sees it begin, the next one sees it end.
        {"tapped between frames",
         [](InputState& s) {
             // Both events fall in one frame, so the end is held back: this frame reports Began
             // and the next one Ended. Otherwise the game would never see the tap begin.
             s.touchBegan(0, {50, 50}, true);
             s.touchEnded(0, {50, 50});
         },
         1,
         TouchPhase::Began,
         {50, 50},
         {0, 0}},
        {"the tap ends", [](InputState&) {}, 1, TouchPhase::Ended, {50, 50}, {0, 0}},
        {"the tap is gone", [](InputState&) {}, 0, TouchPhase::Began, {}, {}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.act(input);
        // This check has to stop the test, since the first touch is read right after it. When the
        // count is 0, the phase and positions in the table are not looked at.
        ASSERT_EQ(input.touchCount(), f.count);
        if (f.count) {
            const platform::Touch& t = input.touches()[0];
            EXPECT_EQ(t.phase, f.phase) << platform::touchPhaseName(t.phase);
            EXPECT_EQ(t.position, f.position);
            EXPECT_EQ(t.delta, f.delta);
        }
        // Moves every touch on: one that has begun or moved becomes Stationary unless something
        // happens to it, and one that has ended is removed.
        input.endFrame();
    }
}

TEST(InputState, LosingFocusLetsGoOfEverything) {
    InputState input(settings());
    input.setKey(keyCode("Space"), true);
    input.touchBegan(0, {1, 1}, false);
    input.endFrame();
    // The button reports going up as if the key had been released. The finger stays in the list
    // for this frame as Cancelled rather than Ended, so a game can tell a broken-off touch from a
    // finished one.
    input.releaseAll();
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_TRUE(input.buttonUp("Jump"));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
}

} // namespace
