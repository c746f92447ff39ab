// Clips that place the animated object's child parts: keyframed position, rotation and scale tracks.
#include "../core/EngineFixture.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

using platform::AnimationController;
using ::testing::HasSubstr;

// Turns a count of frames into seconds of game time at time scale 1.
constexpr double frameTime = 1.0 / 60.0;

// A form with a body and an arm under it, and a wheel beside, animated by content/animations/Form.json.
class AnimationTrackTest : public testing_support::EngineTest {
  protected:
    // Starts a fresh engine on the given controller, so parts and controllers obtained before the
    // call must be looked up again.
    AnimationController& play(const std::string& controllerJson) {
        engine_.reset();
        testing_support::writeFile(content_.path() / "animations" / "Form.json", controllerJson);
        // The parts' placements matter to the tests: a track's value replaces them, and a part
        // without a track must keep them.
        scene("Stage", R"({"objects": [{"name": "Form", "components": [
            {"type": "AnimationController", "fields": {"controller": "Form"}}],
            "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "Arm"}]},
                         {"name": "Wheel", "position": [1, 0.4, 0]}]}]})");
        start().loadSceneNow("Stage");
        return *form().getComponent<AnimationController>();
    }
    platform::SceneObject& form() { return *engine().findPath("/Form"); }
    // The path is relative to Form and uses slashes for deeper parts, as in "Body/Arm". It follows
    // the same form as a track's "path", and the part must exist.
    platform::SceneObject& part(const char* path) { return *form().findChild(path); }
    // Where a part's local rotation turns the forward axis.
    static glm::vec3 facing(const platform::SceneObject& o) { return o.localRotation() * glm::vec3(0, 0, 1); }
};

// Compares axis by axis, so a failure shows which component is off. The tolerance applies to each
// axis and not to the distance.
void expectNear(glm::vec3 actual, glm::vec3 expected, float within = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// A key is [at, x, y, z], with the time in seconds of the clip. The keys end at 1 s in a clip of 2
// s, which keeps holding after the last key apart from holding after the clip's end.
TEST_F(AnimationTrackTest, KeysAreInterpolatedOnGameTimeAndHeldOrWrapped) {
    // A body that rises 2 over 1 s, then holds; the same clip looping starts over.
    const std::string rise = R"({"entry": "Rise", "states": {"Rise": {"clip": {"length": 2, "loop": LOOP,
        "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 1, 0], [1, 0, 3, 0]]}]}}}})";
    struct Case {
        bool loop;
        double scale;
        int frames;
        float expectedHeight;
    };
    // For the looping case, 135 frames are 2.25 s, which wraps to 0.25 s, and a quarter of the way
    // from 1 to 3 is 1.5.
    const Case cases[] = {
        {false, 1, 0, 1},     // the first key's pose before any frame
        {false, 1, 30, 2},    // half-way between the keys
        {false, 0.5, 60, 2},  // on game time: half speed
        {false, 0, 60, 1},    // frozen at time scale 0
        {false, 1, 150, 3},   // after the last key, and past the clip's end: held
        {true, 1, 135, 1.5f}, // 2.25 s: a quarter into the second loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loop << " " << c.scale << " " << c.frames);
        std::string file = rise;
        // LOOP stands for the JSON value and is found by its capitals, so the key "loop" before it
        // is not touched.
        file.replace(file.find("LOOP"), 4, c.loop ? "true" : "false");
        play(file);
        engine().clock().setScale(c.scale);
        // With 0 frames nothing is stepped, so the height checked next must have been set while
        // loading.
        frames(c.frames);
        EXPECT_NEAR(part("Body").localPosition().y, c.expectedHeight, 1e-3);
        // Untracked placement is left as it is.
        expectNear(part("Wheel").localPosition(), {1, 0.4f, 0});
    }
}

// Rotation keys are angles in degrees about x, y and z, and the angles themselves are
// interpolated. Blending orientations instead would leave the wheel still, because 0 and 360
// degrees are the same orientation.
TEST_F(AnimationTrackTest, RotationAndScaleOfNestedPartsInterpolateComponentByComponent) {
    play(R"({"entry": "Spin", "states": {"Spin": {"clip": {"length": 1, "tracks": [
        {"path": "Wheel", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
        {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [1, -90, 0, 0]]},
        {"path": "Body/Arm", "property": "scale", "keys": [[0, 1, 1, 1], [1, 3, 1, 0.5]]}]}}}})");
    frames(15); // a quarter: 90 degrees of a full turn, not the short way round to 360
    expectNear(facing(part("Wheel")), {1, 0, 0});
    // Half-way the wheel has turned 180 degrees and faces backwards. The arm is at -45 degrees
    // about x, which tips forward evenly between up and forward.
    frames(15);
    expectNear(facing(part("Wheel")), {0, 0, -1});
    expectNear(facing(part("Body/Arm")), glm::normalize(glm::vec3(0, 1, 1)));
    // Half-way between the keys on each axis: (1 + 3) / 2 = 2, 1 unchanged, and (1 + 0.5) / 2 =
    // 0.75.
    expectNear(part("Body/Arm").localScale(), {2, 1, 0.75f});
}

// With "by", the first number of a key is a value of the named parameter and not a time. The pose
// then depends on the parameter alone, however far the clip has played.
TEST_F(AnimationTrackTest, TrackDrivenByAFloatParameterFollowsItsValue) {
    AnimationController& animation = play(R"({"parameters": {"steer": {"type": "float"}}, "entry": "Drive",
        "states": {"Drive": {"clip": {"length": 1, "loop": true, "tracks": [
            {"path": "Wheel", "property": "rotation", "by": "steer", "keys": [[-1, 0, 30, 0], [1, 0, -30, 0]]}]}}}})");
    struct Case {
        float steer;
        float yaw;
    };
    // A steer of 0.5 is three quarters of the way from -1 to 1, so the yaw is 30 - 0.75 * 60 =
    // -15. A steer of -4 lies before the first key and holds that key's 30.
    for (const Case c : {Case{0, 0}, Case{0.5f, -15}, Case{-1, 30}, Case{-4, 30}}) {
        SCOPED_TRACE(c.steer);
        animation.setFloat("steer", c.steer);
        // The new value shows in the pose once a frame has been played.
        frames(1);
        const glm::vec3 f = facing(part("Wheel"));
        // The yaw is recovered from the turned forward axis: x over z gives the angle about the
        // vertical.
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.yaw, 1e-2);
    }
}

// Follows the height through two changes of state, one by trigger and one by exit time.
// Neighbouring clips share the pose at which they meet, so the body must not jump.
TEST_F(AnimationTrackTest, StateEnteredOnATriggerPosesFromItsFirstKeyAndEndsInTheNextState) {
    // A morph of 1.5 s between two held poses, as the transformation models use.
    AnimationController& animation = play(R"({"parameters": {"car": {"type": "trigger"}}, "entry": "robot",
        "states": {
            "robot": {"clip": {"length": 1, "loop": true,
                "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 2, 0]]}]}},
            "morph": {"clip": {"length": 1.5,
                "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 2, 0], [1.5, 0, 0.5, 0]]}]}},
            "car": {"clip": {"length": 1, "loop": true,
                "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0.5, 0]]}]}}},
        "transitions": [{"from": "robot", "to": "morph", "conditions": [{"parameter": "car"}]},
                        {"from": "morph", "to": "car", "exitTime": 1}]})");
    EXPECT_NEAR(part("Body").localPosition().y, 2, 1e-4); // the entry state's pose before the first frame
    // The trigger is set after 3 frames and taken in the fourth, so the morph starts at 4 frames
    // of game time.
    frames(3);
    animation.setTrigger("car");
    frames(1);
    EXPECT_EQ(animation.state(), "morph");
    // The frame that enters the state shows its first key and does not yet advance the clip.
    EXPECT_NEAR(part("Body").localPosition().y, 2, 1e-4);
    frames(45); // 0.75 s: half-way
    // Half of the way from 2 down to 0.5.
    EXPECT_NEAR(part("Body").localPosition().y, 1.25, 1e-3);
    // 1.5 s after the trigger was taken, within the frame that crosses it.
    const double morphStart = 4 * frameTime;
    // The limit of 3 s ends the loop with a failed check below if the morph never finishes.
    while (animation.state() == "morph" && engine().clock().time() < 3)
        frames(1);
    EXPECT_EQ(animation.state(), "car");
    // The new state's pose is in place in the very frame that enters it.
    EXPECT_NEAR(part("Body").localPosition().y, 0.5, 1e-4);
    // An exit time of 1 means one full clip length, here 1.5 s.
    EXPECT_GE(engine().clock().time() - morphStart, 1.5 - 1e-6);
    EXPECT_LE(engine().clock().time() - morphStart, 1.5 + frameTime + 1e-6);
}

// Output is captured from before the load until after the frames, so the warning is counted
// whichever of the two brings it out.
TEST_F(AnimationTrackTest, MissingPartIsSkippedWithOneWarningAndTheOthersStillMove) {
    ::testing::internal::CaptureStderr();
    play(R"({"entry": "Rise", "states": {"Rise": {"clip": {"length": 1, "tracks": [
        {"path": "Body/Leg", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]},
        {"path": "Wheel", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]}]}}}})");
    // Half a second of play gives a warning repeated per frame 30 chances to show up.
    frames(30);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NEAR(part("Wheel").localPosition().y, 0.5, 1e-3);
    EXPECT_THAT(warnings, HasSubstr("/Form"));
    EXPECT_THAT(warnings, HasSubstr("\"Body/Leg\""));
    std::size_t count = 0;
    // Counts how often the path occurs in the output, moving on one character after each find. One
    // occurrence means one warning.
    for (std::size_t at = warnings.find("Body/Leg"); at != std::string::npos;
         at = warnings.find("Body/Leg", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST_F(AnimationTrackTest, BadTrackIsAContentErrorNamingTheItem) {
    // Wraps a single track in an otherwise valid controller. The bool "on" and the float "speed"
    // are there for the cases that name a parameter with "by".
    const auto file = [](const std::string& track) {
        return R"({"parameters": {"on": {"type": "bool"}, "speed": {"type": "float"}}, "entry": "A",
            "states": {"A": {"clip": {"length": 1, "tracks": [)" +
               track + "]}}}}";
    };
    struct Case {
        std::string track;
        std::string message;
    };
    // The shared start of the expected messages; index 0 is the only track in the file.
    const std::string at = "content/animations/Bad.json: states.A.clip.tracks[0]";
    // Key times are checked against the clip's length of 1 and must not go backwards. A scale of 0
    // on a single axis is enough to reject a key, and 1e39 is too large for a float.
    const Case cases[] = {
        {R"({"property": "position", "keys": [[0, 0, 0, 0]]})", at + ".path: missing"},
        {R"({"path": "/Body", "property": "position", "keys": [[0, 0, 0, 0]]})",
         at + ".path: \"/Body\" is not a path"},
        {R"({"path": "Body", "property": "colour", "keys": [[0, 0, 0, 0]]})",
         at + ".property: \"colour\" is not one of position, rotation, scale"},
        {R"({"path": "Body", "property": "position", "keys": []})", at + ".keys: expected a non-empty array"},
        {R"({"path": "Body", "property": "position", "keys": [[0, 0, 0]]})",
         at + ".keys[0]: expected [at, x, y, z]"},
        {R"({"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1.5, 0, 0, 0]]})",
         at + ".keys[1]: its time must be from 0 to the clip's length"},
        {R"({"path": "Body", "property": "position", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]})",
         at + ".keys[1]: keys must come in ascending order"},
        {R"({"path": "Body", "property": "scale", "keys": [[0, 1, 0, 1]]})",
         at + ".keys[0]: a scale must be above 0 on every axis"},
        {R"({"path": "Body", "property": "position", "keys": [[0, 0, 1e39, 0]]})", at + ".keys[0]: expected"},
        {R"({"path": "Body", "property": "position", "by": "on", "keys": [[0, 0, 0, 0]]})",
         at + ".by: \"on\" is not a float parameter"},
        {R"({"path": "Body", "property": "position", "by": "sped", "keys": [[0, 0, 0, 0]]})",
         at + ".by: unknown parameter \"sped\""},
        {R"({"path": "Body", "property": "position", "keys": [[0, 0, 0, 0]], "ease": true})",
         at + ".ease: unknown key"},
    };
    // Each round replaces Bad.json and starts a new engine, so no case sees the controller of the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        engine_.reset();
        testing_support::writeFile(content_.path() / "animations" / "Bad.json", file(c.track));
        scene("Stage", R"({"objects": [{"name": "Form", "components": [
            {"type": "AnimationController", "fields": {"controller": "Bad"}}]}]})");
        start();
        try {
            engine().loadSceneNow("Stage");
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            // Looks for the message anywhere in the text, leaving out what the scene loader puts
            // around it.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // Keys placed by a parameter may lie outside the clip's length.
    engine_.reset();
    // Keys at -10 and 10 would be refused as times in a clip of length 1, but here they are
    // speeds.
    testing_support::writeFile(content_.path() / "animations" / "Bad.json",
                               file(R"({"path": "Body", "property": "position", "by": "speed",
                                        "keys": [[-10, 0, 0, 0], [10, 0, 1, 0]]})"));
    start();
    // Uses the scene written by the loop above, whose controller is still "Bad".
    EXPECT_NO_THROW(engine().loadSceneNow("Stage"));
}

} // namespace
