/*
 * Writes controller files as JSON, loads them in a scene through a real engine and steps it frame
 * by frame, then compares the controller's state, clip time and parameters with worked-out values.
 * Events reach a probe component on the same object, which stamps them with the engine's clock, so
 * the tests can tell game time from real time. The play() helper must run before the other
 * helpers, since it builds the engine and scene that they look into. Rejected files are checked
 * through the text of the error thrown on loading the scene.
 */
#include "../core/EngineFixture.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <optional>

namespace platform {

// Takes animation events the way any game component would, noting when each came.
class AnimationEventProbe : public Component {
  public:
    // One operation as it arrived. Both clock readings are kept because they part as soon as the
    // time scale is not 1.
    struct Call {
        std::string operation;
        // Holds -1 for Mark, which takes no argument, so it cannot be mistaken for the 0 or 1 that
        // the tests pass to Step.
        int argument;
        double gameTime;
        double realTime;
    };
    // Kept in order of arrival, which lets a test check the firing order by index.
    std::vector<Call> calls;
    void Mark() { note("Mark", -1); }
    void Step(int n) { note("Step", n); }

  private:
    // Reads the clock at the moment of the call. The stamp is therefore the time of the frame that
    // fired the event and not the event's own clip time, which is why the tests allow it to be up
    // to one frame late.
    void note(const char* operation, int argument) {
        const Clock& clock = Engine::current().clock();
        calls.push_back({operation, argument, clock.time(), clock.realTime()});
    }
};

// Registers the operations under the names that the controller files give in "operation". A name
// changed here must be changed in the JSON of the tests too.
DECLARE_COMPONENT(AnimationEventProbe, Component) {
    type.op("Mark", &AnimationEventProbe::Mark).op("Step", &AnimationEventProbe::Step);
}

} // namespace platform

namespace {

using platform::AnimationController;
using platform::AnimationEventProbe;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Seconds of real time that the tests reckon for one frame, so 78 frames count as 1.3 s. It is
// also the slack allowed wherever something happens in the first frame past a given time.
constexpr double frameTime = 1.0 / 60.0;

// Tests call play() first. The references it and the other helpers hand out belong to the current
// engine, so they must be fetched again after another play().
class AnimationControllerTest : public testing_support::EngineTest {
  protected:
    // A scene with one object carrying the controller (content/animations/Hero.json) and an event probe.
    AnimationController& play(const std::string& controllerJson) {
        // Drops the engine of an earlier call before its content files are replaced, so a test can
        // call play() in a loop and start from time 0 in each round.
        engine_.reset();
        testing_support::writeFile(content_.path() / "animations" / "Hero.json", controllerJson);
        // The scene refers to the controller by its bare name "Hero", which stands for the file
        // animations/Hero.json written above. Both files have to be on disk before the scene is
        // loaded.
        scene("Stage", R"({"objects": [{"name": "Hero", "components": [
            {"type": "AnimationController", "fields": {"controller": "Hero"}},
            {"type": "AnimationEventProbe"}]}]})");
        start().loadSceneNow("Stage");
        return *hero().getComponent<AnimationController>();
    }
    // Looks the object up afresh on each call, so it follows the engine that play() put in place.
    // A scene with the object "Hero" must be loaded.
    platform::SceneObject& hero() { return *engine().findPath("/Hero"); }
    std::vector<AnimationEventProbe::Call>& calls() {
        return hero().getComponent<AnimationEventProbe>()->calls;
    }

    // Game time at the end of the first frame in which the controller is in `state`.
    std::optional<double> timeOfEntering(const std::string& state, int maxFrames) {
        // Steps a frame before it looks, so even a state that is already current costs one frame.
        // After maxFrames frames without a match the result is empty, and those frames have still
        // moved the clock on.
        auto& animation = *hero().getComponent<AnimationController>();
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            if (animation.state() == state) return engine().clock().time();
        }
        return std::nullopt;
    }
};

TEST_F(AnimationControllerTest, EventsComeAtTheirClipTimeOnGameTime) {
    const std::string wave = R"({"entry": "Wave", "states": {"Wave": {"clip": {"length": 2,
        "events": [{"time": 0.5, "operation": "Mark"}]}}}})";
    struct Case {
        double scale;
        // Empty means that the event must not come at all.
        std::optional<double> expectedRealTime;
    };
    const Case cases[] = {{1.0, 0.5}, {0.5, 1.0}, {0.0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        AnimationController& animation = play(wave);
        // Set before the first frame, so the whole run goes at this scale.
        engine().clock().setScale(c.scale);
        // 2.5 s of real time. At scale 1 this runs past the end of the 2 s clip, which shows that
        // a clip without looping fires its event just once.
        frames(150);
        if (!c.expectedRealTime) {
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(animation.normalizedTime(), 0.0f);
            continue;
        }
        // Stops the test here on a wrong count, because the lines below index the first call.
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].operation, "Mark");
        // Within the frame that crosses the event's time.
        EXPECT_GE(calls()[0].realTime, *c.expectedRealTime - 1e-9);
        EXPECT_LE(calls()[0].realTime, *c.expectedRealTime + frameTime + 1e-9);
        // Clip time is not held at 1 when a one-shot clip ends: at scale 1 the result is 2.5 / 2 =
        // 1.25, at scale 0.5 it is 0.625.
        EXPECT_NEAR(animation.normalizedTime(), 150 * frameTime * c.scale / 2, 1e-4);
    }
}

// The file lists the event at 0.25 before the one at 0, yet they must arrive in order of time. The
// event at 0 must come at the very start and again whenever the clip wraps.
TEST_F(AnimationControllerTest, LoopingClipFiresItsEventsEveryLoop) {
    AnimationController& animation = play(R"({"entry": "Spin", "states": {"Spin": {"clip": {
        "name": "spin", "length": 0.5, "loop": true,
        "events": [{"time": 0.25, "operation": "Step", "argument": 1}, {"time": 0, "operation": "Step", "argument": 0}]}}}})");
    frames(78); // 1.3 s: loops start at 0, 0.5 and 1.0
    // Due at 0, 0.25, 0.5, 0.75, 1.0 and 1.25 s; the next one, at 1.5 s, lies beyond the 1.3 s
    // played.
    ASSERT_EQ(calls().size(), 6u);
    for (std::size_t i = 0; i < calls().size(); ++i) {
        SCOPED_TRACE(i);
        // Even calls are the event at the loop's start, odd ones the event half-way, so the
        // arguments run 0, 1, 0, 1, 0, 1.
        EXPECT_EQ(calls()[i].argument, static_cast<int>(i % 2));
        EXPECT_GE(calls()[i].gameTime, 0.25 * static_cast<double>(i) - 1e-9);
        EXPECT_LE(calls()[i].gameTime, 0.25 * static_cast<double>(i) + frameTime + 1e-9);
    }
    EXPECT_EQ(animation.state(), "Spin");
    EXPECT_EQ(animation.clip(), "spin");
    // Whole loops are counted in and not wrapped away: 1.3 s / 0.5 s = 2.6.
    EXPECT_NEAR(animation.normalizedTime(), 2.6, 1e-4);
}

// Idle to Air and Air to Land wait for the same trigger. If taking the first transition did not
// clear it, the controller would run straight on to Land.
TEST_F(AnimationControllerTest, TriggerFiresOneTransitionAndIsConsumedByIt) {
    AnimationController& animation = play(R"({
        "parameters": {"Jump": {"type": "trigger"}, "Hurt": {"type": "trigger"}},
        "entry": "Idle",
        "states": {"Idle": {"clip": {"length": 1, "loop": true}}, "Air": {"clip": {"length": 1, "loop": true}},
                   "Land": {"clip": {"length": 1, "loop": true}}, "Pain": {"clip": {"length": 1}}},
        "transitions": [
            {"from": "Idle", "to": "Air", "conditions": [{"parameter": "Jump"}]},
            {"from": "Air", "to": "Land", "conditions": [{"parameter": "Jump"}]},
            {"from": "Idle", "to": "Pain", "conditions": [{"parameter": "Hurt"}]}]})");
    frames(2);
    animation.setTrigger("Jump");
    // A trigger can be read like a bool, and it stays set until a frame takes a transition with
    // it.
    EXPECT_TRUE(animation.getBool("Jump"));
    frames(1);
    EXPECT_EQ(animation.state(), "Air");
    EXPECT_FALSE(animation.getBool("Jump"));
    frames(5);
    EXPECT_EQ(animation.state(), "Air"); // the same trigger did not carry on to Land

    // A trigger no transition of this state uses stays set until reset.
    animation.setTrigger("Hurt");
    // Only a transition out of Idle asks for Hurt, so these frames in Air have no use for it and
    // must not clear it.
    frames(3);
    EXPECT_EQ(animation.state(), "Air");
    EXPECT_TRUE(animation.getBool("Hurt"));
    animation.resetTrigger("Hurt");
    EXPECT_FALSE(animation.getBool("Hurt"));

    // A fresh trigger is needed for the second step, and now it leads from Air to Land.
    animation.setTrigger("Jump");
    frames(1);
    EXPECT_EQ(animation.state(), "Land");
}

// A transition from "any" also applies to the state it leads to. A condition that merely goes on
// holding must not restart that state, while a newly set trigger must.
TEST_F(AnimationControllerTest, AnyStateTransitionRestartsOnlyOnAFreshTrigger) {
    AnimationController& animation = play(R"({
        "parameters": {"Again": {"type": "trigger"}, "Calm": {"type": "bool", "default": true}},
        "entry": "Idle",
        "states": {"Idle": {"clip": {"length": 1}}, "Hit": {"clip": {"length": 1}}},
        "transitions": [
            {"from": "any", "to": "Hit", "conditions": [{"parameter": "Again"}]},
            {"from": "any", "to": "Idle", "conditions": [{"parameter": "Calm", "equals": true}]}]})");
    frames(30);
    // Calm holds all along, yet Idle is not restarted by it.
    EXPECT_EQ(animation.state(), "Idle");
    // 30 frames are 0.5 s of a 1 s clip. Were Idle entered anew in each frame, this would stay
    // near 0.
    EXPECT_NEAR(animation.normalizedTime(), 0.5, 1e-4);

    // Calm has to go off first, or its own transition from "any" would lead back from Hit to Idle.
    animation.setBool("Calm", false);
    animation.setTrigger("Again");
    // The first frame enters Hit at clip time 0 and the other 30 play it to about the middle, so
    // the 0 expected further down can only come from a restart.
    frames(31);
    EXPECT_EQ(animation.state(), "Hit");
    animation.setTrigger("Again");
    frames(1);
    EXPECT_EQ(animation.state(), "Hit");
    EXPECT_EQ(animation.normalizedTime(), 0.0f); // entered again this frame
}

TEST_F(AnimationControllerTest, ExitTimeTransitionsLeaveAtTheSourceClipsNormalisedTime) {
    struct Case {
        const char* name;
        bool loop;
        // Counted in clip lengths. The clip lasts 1 s, so here the number equals seconds.
        double exitTime;
        std::optional<double>
            goAt; // when the Go condition is switched on; none: the transition has no condition
        // Game time since the start at which Next is due; the test accepts the frame that crosses
        // it.
        double expectedAt;
    };
    // In the last case the first loop passes 0.5 before Go comes on at 0.7, so the chance is gone
    // until the second loop passes it at 1.5. The second case relies on clip time running on past
    // a one-shot clip's end.
    const Case cases[] = {
        {"one-shot clip leaves at its exit time", false, 0.75, std::nullopt, 0.75},
        {"exit time past the end of a one-shot clip", false, 1.5, std::nullopt, 1.5},
        {"looping clip with the condition met early leaves at the first pass", true, 0.5, 0.1, 0.5},
        {"looping clip waits for the next pass after the condition holds", true, 0.5, 0.7, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without conditions the transition rests on its exit time alone.
        const std::string conditions =
            c.goAt ? R"(, "conditions": [{"parameter": "Go", "equals": true}])" : "";
        AnimationController& animation =
            play(std::string(R"({"parameters": {"Go": {"type": "bool"}}, "entry": "Idle", "states": {
                "Idle": {"clip": {"length": 1, "loop": )") +
                 (c.loop ? "true" : "false") + R"(}}, "Next": {"clip": {"length": 1}}},
            "transitions": [{"from": "Idle", "to": "Next", "exitTime": )" +
                 std::to_string(c.exitTime) + conditions + "}]}");
        if (c.goAt) {
            // Plays up to the moment for Go and checks that Next was not entered without it.
            // Rounding gives whole frames, 6 for 0.1 s and 42 for 0.7 s, where plain truncation
            // could lose one to floating-point error.
            ASSERT_FALSE(timeOfEntering("Next", static_cast<int>(std::lround(*c.goAt / frameTime))));
            animation.setBool("Go", true);
        }
        // 200 frames are over 3.3 s, well past the latest expected time of 1.5 s.
        const auto left = timeOfEntering("Next", 200);
        ASSERT_TRUE(left);
        EXPECT_GE(*left, c.expectedAt - 1e-9);
        EXPECT_LE(*left, c.expectedAt + frameTime + 1e-9);
    }
}

// Conditions within one transition are joined by "and", whereas several transitions out of Idle
// are alternatives.
TEST_F(AnimationControllerTest, EveryConditionOfATransitionMustHold) {
    const std::string controller = R"({
        "parameters": {"Speed": {"type": "float"}, "Grounded": {"type": "bool"}, "Lives": {"type": "int", "default": 1}},
        "entry": "Idle",
        "states": {"Idle": {"clip": {"length": 1}}, "Run": {"clip": {"length": 1}}, "Back": {"clip": {"length": 1}},
                   "Last": {"clip": {"length": 1}}, "Creep": {"clip": {"length": 1}}},
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 2},
                                                        {"parameter": "Grounded", "equals": true}]},
            {"from": "Idle", "to": "Back", "conditions": [{"parameter": "Speed", "less": -1}]},
            {"from": "Idle", "to": "Last", "conditions": [{"parameter": "Lives", "equals": 0}]},
            {"from": "Idle", "to": "Creep", "conditions": [{"parameter": "Speed", "equals": 0.1}]}]})";
    struct Case {
        float speed;
        bool grounded;
        int lives;
        const char* expected;
    };
    // Speeds 2 and -1 sit right on the limits and must stay in Idle, since "greater" and "less"
    // are strict. The last case needs the 0.1 in the file to match 0.1f, which are different
    // numbers when compared as doubles.
    const Case cases[] = {
        {3, false, 1, "Idle"},     {3, true, 1, "Run"},   {2, true, 1, "Idle"},  {-1, true, 1, "Idle"},
        {-1.5f, false, 1, "Back"}, {0, false, 0, "Last"}, {0, false, 2, "Idle"}, {0.1f, false, 1, "Creep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " " << c.grounded << " " << c.lives);
        // Begins again from Idle, as none of the target states has a transition leading back.
        AnimationController& animation = play(controller);
        animation.setFloat("Speed", c.speed);
        animation.setBool("Grounded", c.grounded);
        animation.setInteger("Lives", c.lives);
        frames(1);
        EXPECT_EQ(animation.state(), c.expected);
        // Unlike a trigger, a value survives the transition that tested it.
        EXPECT_EQ(animation.getFloat("Speed"), c.speed);
        EXPECT_EQ(animation.getInteger("Lives"), c.lives);
    }

    // A parameter of another kind, or none by that name, is left alone.
    AnimationController& animation = play(controller);
    ::testing::internal::CaptureStderr();
    // Speed is declared as a float, so the integer is refused with a warning and the value keeps
    // its default of 0.
    animation.setInteger("Speed", 5);
    animation.setBool("Sped", true);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(animation.getFloat("Speed"), 0.0f);
    EXPECT_THAT(warnings, HasSubstr("\"Speed\" is a float parameter"));
    EXPECT_THAT(warnings, HasSubstr("has no parameter \"Sped\""));
}

// Switching off the component and hiding its object must each stop the clip on its own, without
// losing the place it had reached.
TEST_F(AnimationControllerTest, DisabledOrHiddenControllerIsFrozenAndFiresNothing) {
    AnimationController& animation = play(R"({"entry": "Spin", "states": {"Spin": {"clip": {
        "length": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "Mark"}]}}}})");
    // 6 frames bring the clip to 0.1 s, short of the event at 0.25 s.
    frames(6);
    const float before = animation.normalizedTime();
    animation.setEnabled(false);
    frames(60);
    // Compared exactly, because a frozen clip must not move by even a rounding error. The 60
    // frames would otherwise have played two whole loops.
    EXPECT_EQ(animation.normalizedTime(), before);
    // Hidden before the component is enabled again, so there is no moment at which the controller
    // could run.
    hero().setActive(false);
    animation.setEnabled(true);
    frames(60);
    EXPECT_EQ(animation.normalizedTime(), before);
    EXPECT_TRUE(calls().empty());

    hero().setActive(true);
    frames(10); // from 0.1 s of clip time to 0.267: past the event
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(AnimationControllerTest, BadControllerFileIsAContentErrorNamingFileAndItem) {
    // A valid state shared by the cases, so that the one mistake in each file is what gets
    // reported.
    const std::string idle = R"("Idle": {"clip": {"length": 1}})";
    struct Case {
        const char* name;
        std::string file; // empty: no file at all
        std::string message;
    };
    // Messages give the path of keys and indexes down to the faulty item. The number cases sit
    // just outside their types: 1e39 fits a double but no float, and 4294967296 is 2 to the power
    // 32, too large for a 32-bit int.
    const Case cases[] = {
        {"syntax", R"({"entry": "Idle", "states": {)", "content/animations/Bad.json: line 1, column "},
        {"unknown state in a transition",
         R"({"entry": "Idle", "states": {)" + idle +
             R"(}, "transitions": [{"from": "Idle", "to": "Nowhere", "exitTime": 1}]})",
         "content/animations/Bad.json: transitions[0].to: unknown state \"Nowhere\""},
        {"unknown source state",
         R"({"entry": "Idle", "states": {)" + idle +
             R"(}, "transitions": [{"from": "Idel", "to": "Idle", "exitTime": 1}]})",
         "content/animations/Bad.json: transitions[0].from: unknown state \"Idel\""},
        {"unknown parameter in a condition",
         R"({"parameters": {"Speed": {"type": "float"}}, "entry": "Idle", "states": {)" + idle +
             R"(}, "transitions": [{"from": "any", "to": "Idle", "conditions": [{"parameter": "Sped", "less": 1}]}]})",
         "content/animations/Bad.json: transitions[0].conditions[0].parameter: unknown parameter \"Sped\""},
        {"bool compared by size",
         R"({"parameters": {"On": {"type": "bool"}}, "entry": "Idle", "states": {)" + idle +
             R"(}, "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "On", "greater": 0}]}]})",
         "content/animations/Bad.json: transitions[0].conditions[0]: a bool parameter can only be tested "
         "with \"equals\""},
        {"transition that could never wait",
         R"({"entry": "Idle", "states": {)" + idle + R"(}, "transitions": [{"from": "Idle", "to": "Idle"}]})",
         "content/animations/Bad.json: transitions[0]: a transition needs conditions or an exit time"},
        {"unknown entry state", R"({"entry": "Start", "states": {)" + idle + "}}",
         "content/animations/Bad.json: entry: unknown state \"Start\""},
        {"event after the clip ends",
         R"({"entry": "Idle", "states": {"Idle": {"clip": {"length": 1, "events": [{"time": 2, "operation": "Mark"}]}}}})",
         "content/animations/Bad.json: states.Idle.clip.events[0].time: must be from 0 to the clip's length"},
        {"clip without length", R"({"entry": "Idle", "states": {"Idle": {"clip": {"loop": true}}}})",
         "content/animations/Bad.json: states.Idle.clip.length: missing"},
        {"unknown parameter type",
         R"({"parameters": {"N": {"type": "number"}}, "entry": "Idle", "states": {)" + idle + "}}",
         "content/animations/Bad.json: parameters.N.type: \"number\" is not one of bool, float, int, "
         "trigger"},
        {"misspelt key", R"({"entry": "Idle", "states": {"Idle": {"clip": {"length": 1, "lop": true}}}})",
         "content/animations/Bad.json: states.Idle.clip.lop: unknown key"},
        {"missing file", "", "content/animations/Bad.json: no such controller file"},
        {"number past a double", R"({"entry": "Idle", "states": {"Idle": {"clip": {"length": 1e999}}}})",
         "content/animations/Bad.json: states.Idle.clip.length: number overflow parsing '1e999'"},
        {"float default past a float",
         R"({"parameters": {"Speed": {"type": "float", "default": 1e39}}, "entry": "Idle", "states": {)" +
             idle + "}}",
         "content/animations/Bad.json: parameters.Speed.default: expected a finite number"},
        {"int default past an int",
         R"({"parameters": {"N": {"type": "int", "default": 4294967296}}, "entry": "Idle", "states": {)" +
             idle + "}}",
         "content/animations/Bad.json: parameters.N.default: expected a whole number from -2147483648 to "
         "2147483647"},
        {"duplicate state", R"({"entry": "Idle", "states": {)" + idle + ", " + idle + "}}",
         "content/animations/Bad.json: states.Idle: duplicate key \"Idle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        // Clears what the previous case wrote; otherwise the case without a file would find the
        // old one.
        std::filesystem::remove(content_.path() / "animations" / "Bad.json");
        if (!c.file.empty()) testing_support::writeFile(content_.path() / "animations" / "Bad.json", c.file);
        scene("Stage", R"({"objects": [{"name": "Hero", "components": [
            {"type": "AnimationController", "fields": {"controller": "Bad"}}]}]})");
        start();
        // Caught by hand because the text of the error is checked as well as its type.
        try {
            engine().loadSceneNow("Stage");
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            // The loader puts the scene file, the object and the field in front, so the author
            // sees who asked for the bad controller.
            EXPECT_THAT(e.what(),
                        StartsWith("content/scenes/Stage.json: /Hero: AnimationController.controller: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }

    // Swapping to a bad controller while playing fails the same way and keeps the one that plays.
    AnimationController& animation = play(R"({"entry": "Idle", "states": {)" + idle + "}}");
    // Bad.json is still on disk from the last case above, the one with the duplicate state.
    EXPECT_THROW(animation.setController("Bad"), platform::ContentError);
    EXPECT_EQ(animation.controller(), "Hero");
    EXPECT_EQ(animation.state(), "Idle");
}

} // namespace
