/*
 * Checks when sequences, which are coroutines run by the engine, and scheduled calls take their
 * steps. Sequencer starts a three-step sequence from onStart and Scheduler offers an operation to
 * be called by name; both write to the shared call log. The tests advance a counted number of
 * frames of 1/60 s and then look for entries, so the frame counts are worked out from the waits.
 */
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceRunner.h"

using testing_support::callLog;
using ::testing::ElementsAre;

namespace testing_support {

// Starts its sequences from onStart, so the first step's place in the log shows where it runs.
class Sequencer : public Recorder {
public:
    bool realTime = false;
    double wait = 1.0;
    // Replaces the Recorder's own onStart, so no plain start entry appears in the log for a
    // Sequencer.
    void onStart() override {
        note("start-begin");
        handle = startSequence(steps());
        note("start-end");
    }
    // The fields are read after step1 is noted, when the wait begins, so they must be set before
    // the sequence starts.
    platform::Sequence steps() {
        note("step1");
        if (realTime) co_await platform::waitRealSeconds(wait);
        else co_await platform::waitSeconds(wait);
        note("step2");
        co_await platform::nextFrame();
        note("step3");
    }
    platform::SequenceHandle handle;
};

class Scheduler : public Recorder {
public:
    void Tick() { note("tick"); }
};

DECLARE_COMPONENT(Sequencer, Recorder) {
    type.field("realTime", &Sequencer::realTime).field("wait", &Sequencer::wait);
}
// Registering the name is what lets scheduleRepeating and schedule find Tick from a string.
DECLARE_COMPONENT(Scheduler, Recorder) { type.op("Tick", &Scheduler::Tick); }

} // namespace testing_support

namespace {

using testing_support::Sequencer;

class SequenceTest : public testing_support::EngineTest {
protected:
    static long steps(const std::string& entry) { return std::count(callLog().begin(), callLog().end(), entry); }

    // The fields are set before any frame runs, because onStart reads them through steps in the
    // first frame. Clearing the log drops the entries written while the component was being
    // created.
    Sequencer& make(bool realTime, double wait = 1.0) {
        start().loadSceneNow("Empty");
        auto& object = engine().createObject("S");
        auto& s = object.addComponent<Sequencer>();
        s.label = realTime ? "real" : "game";
        s.realTime = realTime;
        s.wait = wait;
        callLog().clear();
        return s;
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheCallThatStartsIt) {
    make(false);
    frames(1);
    EXPECT_THAT(callLog(), ElementsAre("game:start-begin", "game:step1", "game:start-end"));
}

TEST_F(SequenceTest, WaitsWakeOnTheFrameTheirTimeIsUp) {
    make(false);
    // The wait ends at 1/60 + 1 = 61/60 s, so 60 frames are one too few and the next one wakes it.
    // The nextFrame wait then puts step3 one frame later.
    frames(60); // the one-second wait began in frame 1, at 1/60 s
    EXPECT_EQ(steps("game:step2"), 0);
    frames(1);
    EXPECT_EQ(steps("game:step2"), 1);
    EXPECT_EQ(steps("game:step3"), 0);
    frames(1);
    EXPECT_EQ(steps("game:step3"), 1);
}

struct ScaleCase {
    bool realTime;
    bool wakesAtScaleZero;
};
class SequenceScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SequenceScaleTest, GameTimeWaitsFreezeAtScaleZeroWhileRealTimeWaitsGoOn) {
    make(GetParam().realTime);
    frames(1);
    // The wait is already under way when time stops. The 120 frames make two real seconds, twice
    // the wait, so only the real-time sequence wakes.
    engine().clock().setScale(0);
    frames(120);
    const std::string step2 = std::string(GetParam().realTime ? "real" : "game") + ":step2";
    EXPECT_EQ(steps(step2), GetParam().wakesAtScaleZero ? 1 : 0);
    engine().clock().setScale(1);
    // Enough frames for a whole one-second wait at normal speed. The expected count is 1 in both
    // cases, so the real-time sequence must not wake a second time.
    frames(61);
    EXPECT_EQ(steps(step2), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, SequenceScaleTest, ::testing::Values(ScaleCase{false, false}, ScaleCase{true, true}));

TEST_F(SequenceTest, HidingTheObjectStopsItsSequencesForGood) {
    Sequencer& s = make(false, 0.5);
    frames(1);
    EXPECT_TRUE(s.handle.running());
    // The sequence ends at once, without waiting for a frame. Showing the object again does not
    // run onStart anew, or a new sequence would log step2 within the 120 frames.
    s.object().setActive(false);
    EXPECT_FALSE(s.handle.running());
    s.object().setActive(true);
    frames(120);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "game:step2"), 0);
}

TEST_F(SequenceTest, StoppingByHandleAndDisablingTheComponent) {
    Sequencer& s = make(false, 0.5);
    frames(1);
    s.setEnabled(false); // a disabled component keeps its sequences running
    // The half-second wait takes about 30 frames and step3 one more, so 40 are enough to reach the
    // end.
    frames(40);
    EXPECT_EQ(steps("game:step3"), 1);
    EXPECT_FALSE(s.handle.running()) << "an ended sequence's handle is empty";

    s.setEnabled(true);
    s.handle = s.startSequence(s.steps());
    // Ten frames stop well inside the half-second wait. The one step2 counted below is therefore
    // from the first run, not from this one.
    frames(10);
    s.stopSequence(s.handle);
    frames(60);
    EXPECT_EQ(steps("game:step2"), 1) << "a stopped sequence never wakes";
    EXPECT_EQ(engine().sequences().count(), 0u);
}

TEST_F(SequenceTest, ScheduledCallsRunWhileHiddenRepeatAndStopWhenCancelled) {
    start().loadSceneNow("Empty");
    auto& object = engine().createObject("T");
    auto& s = object.addComponent<testing_support::Scheduler>();
    s.label = "s";
    callLog().clear();
    // The first call is due after 0.5 s and the next ones every 0.25 s: one tick within 30 frames,
    // a second within 15 more.
    s.scheduleRepeating("Tick", 0.5, 0.25);
    object.setActive(false);
    frames(30);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "s:tick"), 1);
    frames(15);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "s:tick"), 2);
    EXPECT_TRUE(s.isScheduled("Tick"));
    s.cancelScheduled("Tick");
    EXPECT_FALSE(s.isScheduled("Tick"));
    frames(60);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "s:tick"), 2);

    // This call would be due after about six frames, but its object is destroyed first.
    s.schedule("Tick", 0.1);
    engine().destroy(object);
    frames(30);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "s:tick"), 2) << "a destroyed component's calls end";
}

TEST_F(SequenceTest, SchedulingAnUnknownOperationIsRefused) {
    start().loadSceneNow("Empty");
    auto& s = engine().createObject("T").addComponent<testing_support::Scheduler>();
    // The refusal is not an exception: the name is just not scheduled, and the frames go on.
    s.schedule("NoSuchThing", 0.1);
    EXPECT_FALSE(s.isScheduled("NoSuchThing"));
    EXPECT_NO_THROW(frames(10));
}

} // namespace
