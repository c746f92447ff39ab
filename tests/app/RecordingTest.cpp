// A game played and recorded replays to the same state, frame for frame, with the seed the recording names:
// a console run, and a window's frames fed through the input layer as its events would feed them.
#include "../support/TempFolder.h"

#include "app/Console.h"
#include "app/Recording.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/touch/TouchJoystick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;

// Stands in for the avatar: walks by the named axes and hops a random height when Jump goes down, so
// the seed, the frame times and the inputs all show in where it ends.
class RecordedWalker : public platform::Component {
  public:
    int hops = 0;
    void onFrame() override {
        using platform::Input;
        const auto dt = static_cast<float>(platform::Time::delta());
        glm::vec3 p = object().localPosition();
        // Speed is 3 units a second at full axis: an axis of 0.75 over a frame of 1/60 second adds
        // 0.0375. The frame time is a factor, so a replay with other frame times would end
        // elsewhere.
        p.x += Input::axis("Horizontal") * 3.0f * dt;
        p.z += Input::axis("Vertical") * 3.0f * dt;
        if (Input::buttonDown("Jump")) {
            // Each hop takes one draw, so both the seed and the number of hops before it decide
            // its height.
            p.y += platform::Random::range(0.5f, 1.5f);
            ++hops;
        }
        object().setLocalPosition(p);
    }
};

// Registration lets the Yard scene below create the walker by its type name.
DECLARE_COMPONENT(RecordedWalker, platform::Component) {
    type.field("hops", &RecordedWalker::hops);
}

struct Outcome {
    glm::vec3 position;
    long long frame;
    int hops;
};

class RecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Vertical has no keys, so only an axis command or the joystick can move the walker along
        // z. Fire4 drives nothing here; it appears in the list of known buttons that answers an
        // unknown name.
        writeFile(content_.path() / "input.json", R"({
          "buttons": {"Jump": {"keys": ["Space"]}, "Fire4": {"keys": ["F"]}},
          "axes": {"Horizontal": {"negative": ["A"], "positive": ["D"]}, "Vertical": {}}})");
        writeFile(content_.path() / "scenes" / "Splash.json", R"({"objects": []})");
        // With anchors and pivot at 0 the stick spans 100 to 300 in x and 400 to 600 in y, so its
        // centre is (200, 500), the point where both replay tests put the finger down.
        writeFile(content_.path() / "scenes" / "Yard.json", R"({"objects": [
          {"name": "Walker", "components": [{"type": "RecordedWalker"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Stick", "components": [{"type": "RectPlacement", "fields": {"anchorMin": [0, 0],
               "anchorMax": [0, 0], "pivot": [0, 0], "position": [100, 400], "size": [200, 200]}},
               {"type": "Image"}, {"type": "TouchJoystick"}]}]}]})");
    }
    // As the application starts every run: the start-up scene, then the first scene of the recording.
    platform::Engine& start(std::uint64_t seed, bool loadYard) {
        // The old engine goes before the new one is built; the assignment below alone would build
        // the new one while the old still lived.
        engine_.reset();
        platform::EngineOptions options;
        options.headless = true;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.seed = seed;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Splash");
        // A replay passes false, because the recording's own "load Yard" line loads the scene.
        if (loadYard) engine_->loadSceneNow("Yard");
        return *engine_;
    }
    // Yard must be loaded, since the walker is looked up by path. The values are copied out, so
    // they outlast the engine.
    Outcome outcome() {
        const platform::SceneObject* walker = engine_->findPath("/Walker");
        return {walker->localPosition(), static_cast<long long>(engine_->clock().frame()),
                walker->getComponent<RecordedWalker>()->hops};
    }
    std::vector<std::string> recordedLines() const {
        std::ifstream in(file());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Replays the recording headless with `seed`, every command answering ok.
    Outcome replay(std::uint64_t seed) {
        start(seed, false);
        app::Console console(*engine_, 1.0 / 60.0);
        for (const std::string& line : recordedLines()) {
            // The "# seed 7" line is not a command and is passed over, which is why the caller
            // hands the seed to replay().
            if (!app::Console::isCommand(line)) continue;
            const app::Reply reply = console.execute(line);
            EXPECT_TRUE(reply.ok) << line << ": " << reply.text;
        }
        return outcome();
    }
    std::filesystem::path file() const { return data_.path() / "played.txt"; }
    platform::InputState& input() { return platform::InputSystem::current()->state(); }

    TempFolder content_, data_;
    // Declared after the folders, so it is destroyed before they are.
    std::unique_ptr<platform::Engine> engine_;
};

// Positions are compared exactly, with no tolerance: a replay must repeat the same arithmetic, not
// just come close.
void expectSame(const Outcome& replayed, const Outcome& played) {
    EXPECT_EQ(replayed.position, played.position);
    EXPECT_EQ(replayed.frame, played.frame);
    EXPECT_EQ(replayed.hops, played.hops);
}

TEST_F(RecordingTest, AConsoleRunReplaysToTheSameStateAndLeavesQueriesOut) {
    start(7, true);
    Outcome played;
    {
        // The inner scope ends the recorder and console before the file is read and before
        // replay() replaces the engine the console refers to.
        app::Recorder recorder(file(), 7, "Yard");
        app::Console console(*engine_, 1.0 / 60.0);
        console.record(&recorder);
        // The get and expect lines are not recorded, and neither is "axis Vertical 2", which is
        // out of range. The until is recorded as the frames it took: 2 + 3 + 4 steps reach frame
        // 9, so waiting for 15 becomes "step 6". The last press is released before another frame
        // runs and still has to count as a hop.
        for (const char* line :
             {"step 2", "axis Horizontal 0.75", "button Jump down", "get frame", "step 3",
              "touch 0 200 500 down", "touch 0 200 420 move", "dt 0.05", "step 4", "expect frame == 9",
              "button Jump up", "touch 0 200 420 up", "until frame >= 15", "button Jump down", "release",
              "axis Vertical 2", "step"})
            console.execute(line);
        played = outcome();
    }
    EXPECT_EQ(played.hops, 2);
    // No key or accepted axis command drives Vertical, so movement along z can come only from the
    // stick.
    EXPECT_GT(played.position.z, 0.0f) << "the joystick moved it";
    EXPECT_THAT(recordedLines(),
                ::testing::ElementsAre(
                    "# seed 7", "load Yard", "step 2", "axis Horizontal 0.75", "button Jump down", "step 3",
                    "touch 0 200 500 down", "touch 0 200 420 move", "dt 0.05", "step 4", "button Jump up",
                    "touch 0 200 420 up", "step 6", "button Jump down", "release", "step"));
    expectSame(replay(7), played);
    // Another seed hops other heights: the seed line is what makes it the same game.
    EXPECT_NE(replay(8).position.y, played.position.y);
}

TEST_F(RecordingTest, AWindowsFramesReplayToTheSameState) {
    start(3, true);
    Outcome played;
    {
        app::Recorder recorder(file(), 3, "Yard");
        app::recordTouches(*platform::InputSystem::current(), recorder);
        const int space = platform::keyCode("Space"), d = platform::keyCode("D");
        for (int frame = 0; frame < 40; ++frame) {
            // What a window's events do between frames.
            if (frame == 2) input().setKey(d, true);
            if (frame == 6) { // a tap quicker than a frame
                input().setKey(space, true);
                input().setKey(space, false);
            }
            if (frame == 9) input().setKey(d, false);
            if (frame == 12) platform::Input::setTouch(0, {200, 500}, platform::TouchPhase::Began);
            // The finger moves further left each frame, from (83, 409) at frame 13 to (29, 367) at
            // frame 19.
            if (frame > 12 && frame < 20)
                platform::Input::setTouch(0, {200.0f - 9 * frame, 500.0f - 7 * frame},
                                          platform::TouchPhase::Moved);
            if (frame == 20) platform::Input::setTouch(0, {10, 10}, platform::TouchPhase::Ended);
            if (frame == 25) input().setKey(space, true);
            if (frame == 30) input().setKey(space, false);
            // Uneven frame times, as a window measures them.
            const double measured = 1.0 / 60.0 + 0.0003 * (frame % 7) + 1e-9 * frame;
            // The frame runs on the time beforeFrame returns, not on the measured one, so that
            // what is played and what is recorded can agree.
            engine_->frame(recorder.beforeFrame(input(), measured));
        }
        played = outcome();
    }
    // One hop is the tap at frame 6, pressed and released before the frame runs; the other is the
    // press at frame 25.
    EXPECT_EQ(played.hops, 2);
    EXPECT_LT(played.position.x, 0.45f) << "the joystick pulled it back left";
    const std::vector<std::string> lines = recordedLines();
    // The recording names the button, not the Space key, and the tap needs its own line or the
    // replay would miss a hop.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "button Jump down"), 2);
    EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("dt ", 0) == 0; }),
              3);
    expectSame(replay(3), played);
}

TEST_F(RecordingTest, InputCommandsRefuseWhatTheyCannotTakeByArgumentAndRange) {
    start(1, true);
    app::Console console(*engine_, 1.0 / 60.0);
    // The rows share one console and must keep their order: finger 0 goes down, a second down is
    // refused, release lifts it, and the later up finds nothing to lift.
    const std::pair<const char*, const char*> cases[] = {
        {"button Nope down", "error: no button \"Nope\" in content/input.json (it has Fire4, Jump)"},
        {"button Jump held", "error: usage: button NAME down|up"},
        {"axis Sideways 1",
         "error: no axis \"Sideways\" in content/input.json (it has Horizontal, Vertical)"},
        {"axis Horizontal 1.5", "error: axis takes a value from -1 to 1, got 1.5"},
        {"axis Horizontal left", "error: axis takes a value from -1 to 1, got left"},
        {"touch 10 0 0 down", "error: touch takes a finger from 0 to 9, got 10"},
        {"touch 0.5 0 0 down", "error: touch takes a finger from 0 to 9, got 0.5"},
        {"touch 0 10 -1 down", "error: touch takes Y from 0 to 720 (the 1280 x 720 screen), got -1"},
        {"touch 0 1281 0 down", "error: touch takes X from 0 to 1280 (the 1280 x 720 screen), got 1281"},
        {"touch 3 10 10 up", "error: finger 3 is not down"},
        {"touch 3 10 10 move", "error: finger 3 is not down"},
        {"touch 0 640 360 down", "ok"},
        {"touch 0 640 360 down", "error: finger 0 is already down; lift it first"},
        {"touch 0 640 360 tap", "error: usage: touch FINGER X Y down|move|up"},
        {"release now", "error: usage: release"},
        {"release", "ok"},
        {"touch 0 640 360 up", "error: finger 0 is not down"},
        {"dt 0", "error: dt takes seconds above 0 and at most 0.1, got 0"},
        {"dt 0.5", "error: dt takes seconds above 0 and at most 0.1, got 0.5"},
        {"dt", "error: usage: dt SECONDS"},
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(console.execute(line).line(), reply) << line;
    // Held from the next frame on: the frame after "down" sees the press.
    EXPECT_EQ(console.execute("button Jump down").line(), "ok");
    EXPECT_EQ(console.execute("step").line(), "ok");
    // No frame ran during the table, so this one step accounts for the only hop.
    EXPECT_EQ(outcome().hops, 1);
}

} // namespace
