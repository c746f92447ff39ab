// The frame loop while components change each other's state inside its calls, and while some of them
// throw: nobody is called twice, nobody is stranded, and nothing reads freed memory.
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/Clock.h"
#include "platform/core/EngineService.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing_support::callLog;

namespace testing_support {

enum class Act { Enable, Disable, Reenable, Destroy, Hide };
constexpr int StartHook = -1; // acts inside its start call rather than a per-frame hook

// Logs every hook it gets and, on the first call of `hook`, does `act` to `target`.
class Meddler : public platform::Component {
  public:
    std::string label = "?";
    bool disableOnStart = false;
    // Which call triggers the act: StartHook or one of the platform hook constants that the
    // overrides hand to called().
    int hook = StartHook;
    // Set by the tests after the first engine frame for per-frame hooks, but before it for
    // StartHook, since the starts run in that frame.
    bool armed = false;
    Act act = Act::Enable;
    platform::Ref<Meddler> target;

    void onStart() override { called(StartHook, "start"); }
    void onFrame() override { called(platform::EveryFrame, "frame"); }
    void onLateFrame() override { called(platform::AfterEveryFrame, "late"); }
    void onPhysicsStep() override { called(platform::EveryPhysicsStep, "physics"); }

  private:
    // Writes the log entry before anything else, so a component that disables or destroys itself
    // still shows the call in which it did so.
    void called(int which, const char* what) {
        callLog().push_back(label + ":" + what);
        if (which == StartHook && disableOnStart) setEnabled(false);
        if (!armed || which != hook) return;
        // Cleared before acting, so the act happens once even if it leads back into this component
        // or the hook comes round again.
        armed = false;
        Meddler* t = target.get();
        if (!t) return;
        switch (act) {
        case Act::Enable:
            t->setEnabled(true);
            break;
        case Act::Disable:
            t->setEnabled(false);
            break;
        // Both calls fall inside one hook, so the target leaves and rejoins while the loop is
        // still walking through its components.
        case Act::Reenable:
            t->setEnabled(false);
            t->setEnabled(true);
            break;
        case Act::Destroy:
            platform::Engine::current().destroy(t->object());
            break;
        case Act::Hide:
            t->object().setActive(false);
            break;
        }
    }
};
class EarlyMeddler : public Meddler {};
class LateMeddler : public Meddler {};

DECLARE_COMPONENT(Meddler, platform::Component) {}
// The priorities of -50 and 50 place these two types on either side of plain Meddler, which gives
// the tests three priority groups to join and leave.
DECLARE_COMPONENT(EarlyMeddler, Meddler) {
    type.priority(-50);
}
DECLARE_COMPONENT(LateMeddler, Meddler) {
    type.priority(50);
}

// Operations for timed sequences and scheduled calls that fail in the two ways the loop must survive.
class Faulty : public Recorder {
  public:
    // Picks the fault that Boom() throws. A ContentError comes out of Engine::frame() once the
    // frame has finished, while a plain runtime_error stays inside the engine.
    bool contentFault = true;
    void Boom() {
        note("boom");
        if (contentFault) throw platform::ContentError("content/scenes/Nope.json: no such scene");
        throw std::runtime_error("out of range");
    }
    void Tick() { note("tick"); }
    // Waits the given number of frames and then fails: with 1, the body runs up to its first wait
    // when started, and Boom() comes in the next frame.
    platform::Sequence failsAfter(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await platform::nextFrame();
        Boom();
    }
    // Has no end of its own, so a test that starts it twice on one component must stop the first
    // one or count both.
    platform::Sequence stepsEachFrame(std::string name) {
        for (;;) {
            note(name);
            co_await platform::nextFrame();
        }
    }
    platform::Sequence wakesAfter(double seconds, std::string name) {
        co_await platform::waitSeconds(seconds);
        note(name);
    }
    platform::Sequence failsAfterSeconds(double seconds) {
        co_await platform::waitSeconds(seconds);
        Boom();
    }
};

// Throws from its per-frame call: a content mistake once, or a plain fault every frame.
class Thrower : public Recorder {
  public:
    bool contentFault = false;
    bool thrown = false;
    void onFrame() override {
        note("frame");
        // std::exchange returns the old value, so the first call gets false and goes on to throw,
        // and later calls get true and return. With contentFault off, the && stops early and the
        // plain fault below is thrown on each call.
        if (contentFault && std::exchange(thrown, true)) return;
        if (contentFault) throw platform::ContentError("content/scenes/Nope.json: no such scene");
        throw std::out_of_range("index 7 of 3");
    }
    void onLateFrame() override { note("late"); }
};

// Its enable call meets a content mistake.
class BadEnable : public Recorder {
  public:
    void onEnabled() override {
        note("enable");
        throw platform::ContentError("content/templates/Shell.json: no such template");
    }
};

DECLARE_COMPONENT(BadEnable, Recorder) {}
DECLARE_COMPONENT(Faulty, Recorder) {
    type.op("Boom", &Faulty::Boom).op("Tick", &Faulty::Tick);
}
DECLARE_COMPONENT(Thrower, Recorder) {}

} // namespace testing_support

namespace {

using namespace testing_support;

long count(const std::string& entry) {
    return std::count(callLog().begin(), callLog().end(), entry);
}

// Picks the labels out of entries for one hook, in call order: with ":frame", the entry "m1:frame"
// gives "m1" and "m1:late" is passed over. An entry made of the suffix alone is skipped, as it has
// no label.
std::vector<std::string> entriesEnding(const std::string& suffix) {
    std::vector<std::string> out;
    for (const std::string& e : callLog())
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.substr(0, e.size() - suffix.size()));
    return out;
}

// Four components of three priorities: e runs first, then m1 and m2, then l.
class MeddlingTest : public testing_support::EngineTest {
  protected:
    void build(const std::vector<std::string>& disabledOnStart) {
        start().loadSceneNow("Empty");
        e = &add<EarlyMeddler>("e");
        m1 = &add<Meddler>("m1");
        m2 = &add<Meddler>("m2");
        l = &add<LateMeddler>("l");
        // The flags are set after the components exist but before a frame has run. That is early
        // enough, because starts wait for the first frame.
        for (Meddler* m : {e, m1, m2, l})
            m->disableOnStart =
                std::find(disabledOnStart.begin(), disabledOnStart.end(), m->label) != disabledOnStart.end();
        callLog().clear();
    }
    template <class T> Meddler& add(const std::string& label) {
        auto& m = engine().createObject(label).addComponent<T>();
        m.label = label;
        return m;
    }
    // Reads through the raw pointers, so look components up before a frame in which one of them
    // may be destroyed. An unknown label gives nullptr.
    Meddler* byLabel(const std::string& label) const {
        for (Meddler* m : {e, m1, m2, l})
            if (m->label == label) return m;
        return nullptr;
    }
    // One physics step per frame, so every hook runs once a frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine().frame(platform::Clock::physicsStep);
    }
    Meddler *e = nullptr, *m1 = nullptr, *m2 = nullptr, *l = nullptr;
};

// One act by one component on another. firstPass lists who is called in the pass where the act
// happens, secondPass who is called in the one after. Components in disabledOnStart have started
// but are switched off when the actor acts.
struct MeddleCase {
    const char* name;
    std::vector<std::string> disabledOnStart;
    const char* actor;
    Act act;
    const char* target;
    std::vector<std::string> firstPass, secondPass;
};

// Take "LeavesAfterItsTurn": l runs last and disables e, which has already been called, so the
// first pass still holds all four and the second lacks e. In "IsDestroyedBeforeItsTurn", e
// destroys m2 and the same pass already skips m2, although the object itself is removed later, at
// the end of the frame.
const MeddleCase meddleCases[] = {
    // A started component whose priority has no list yet: the list grows in front of the running one.
    {"JoinsAnEarlierPriorityWithNoList",
     {"e"},
     "m1",
     Act::Enable,
     "e",
     {"m1", "m2", "l"},
     {"e", "m1", "m2", "l"}},
    {"JoinsALaterPriorityWithNoList",
     {"l"},
     "m1",
     Act::Enable,
     "l",
     {"e", "m1", "m2"},
     {"e", "m1", "m2", "l"}},
    {"JoinsItsOwnPriority", {"m2"}, "m1", Act::Enable, "m2", {"e", "m1", "l"}, {"e", "m1", "m2", "l"}},
    {"LeavesBeforeItsTurn", {}, "m1", Act::Disable, "l", {"e", "m1", "m2"}, {"e", "m1", "m2"}},
    {"LeavesAfterItsTurn", {}, "l", Act::Disable, "e", {"e", "m1", "m2", "l"}, {"m1", "m2", "l"}},
    {"DisablesItself", {}, "m1", Act::Disable, "m1", {"e", "m1", "m2", "l"}, {"e", "m2", "l"}},
    {"IsDestroyedBeforeItsTurn", {}, "e", Act::Destroy, "m2", {"e", "m1", "l"}, {"e", "m1", "l"}},
    {"DestroysItself", {}, "m1", Act::Destroy, "m1", {"e", "m1", "m2", "l"}, {"e", "m2", "l"}},
    {"IsHiddenBeforeItsTurn", {}, "e", Act::Hide, "l", {"e", "m1", "m2"}, {"e", "m1", "m2"}},
    // Back on the list at once, but called from the next pass on, after those already there.
    {"IsReenabledAfterItsTurn",
     {},
     "m2",
     Act::Reenable,
     "m1",
     {"e", "m1", "m2", "l"},
     {"e", "m2", "m1", "l"}},
    {"IsReenabledBeforeItsTurn", {}, "m1", Act::Reenable, "l", {"e", "m1", "m2"}, {"e", "m1", "m2", "l"}},
};

struct HookCase {
    int hook;
    const char* suffix;
};
// GoogleTest finds PrintTo through the namespace of the argument, so it has to stay beside the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const MeddleCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const HookCase& c, std::ostream* out) {
    *out << c.suffix;
}
const HookCase hookCases[] = {{platform::EveryFrame, ":frame"},
                              {platform::AfterEveryFrame, ":late"},
                              {platform::EveryPhysicsStep, ":physics"}};

// Combines the 11 acts with the 3 hooks, giving 33 tests, so a rule that holds for one hook is
// also checked for the other two.
class MeddlingEachHookTest : public MeddlingTest,
                             public ::testing::WithParamInterface<std::tuple<MeddleCase, HookCase>> {};

TEST_P(MeddlingEachHookTest, EachPassCallsWhoWasThereWhenItBeganAndIsStillThere) {
    const auto& [c, hook] = GetParam();
    build(c.disabledOnStart);
    steps(1); // the starts, and a first pass of every hook
    // The actor is set up after the warm-up frame. Armed any earlier, it would act during that
    // frame and the first recorded pass would already be the one after the act.
    Meddler* actor = byLabel(c.actor);
    actor->hook = hook.hook;
    actor->act = c.act;
    actor->target = byLabel(c.target);
    actor->armed = true;
    callLog().clear();
    steps(1);
    // The frame logs all three hooks, so the suffix filter leaves just the pass under test. The
    // act also affects the other hooks, but their order is not compared here.
    EXPECT_THAT(entriesEnding(hook.suffix), ElementsAreArray(c.firstPass));
    callLog().clear();
    steps(1);
    EXPECT_THAT(entriesEnding(hook.suffix), ElementsAreArray(c.secondPass));
}

INSTANTIATE_TEST_SUITE_P(Hooks, MeddlingEachHookTest,
                         ::testing::Combine(::testing::ValuesIn(meddleCases), ::testing::ValuesIn(hookCases)),
                         [](const auto& info) {
                             // The hook becomes part of the name because each act appears three
                             // times and GoogleTest requires unique test names.
                             const int hook = std::get<1>(info.param).hook;
                             return std::string(std::get<0>(info.param).name) +
                                    (hook == platform::EveryFrame        ? "_Frame"
                                     : hook == platform::AfterEveryFrame ? "_LateFrame"
                                                                         : "_PhysicsStep");
                         });

// Like MeddleCase, but the act happens inside a start call. starts covers the first two frames,
// and frames lists the per-frame calls of the third.
struct StartCase {
    const char* name;
    std::vector<std::string> disabledOnStart;
    const char* actor;
    Act act;
    const char* target;
    std::vector<std::string> starts, frames;
};

// In the last case m1 switches itself off in its start and l, starting last, switches it on again.
// m1 rejoins its priority behind m2, so the later frames run e, m2, m1, l while the starts keep
// the order e, m1, m2, l.
const StartCase startCases[] = {
    {"DestroyedBeforeItsStart", {}, "e", Act::Destroy, "m2", {"e", "m1", "l"}, {"e", "m1", "l"}},
    {"DisabledBeforeItsStart", {}, "e", Act::Disable, "l", {"e", "m1", "m2"}, {"e", "m1", "m2"}},
    {"ReenabledBeforeItsStart", {}, "e", Act::Reenable, "m2", {"e", "m1", "m2", "l"}, {"e", "m1", "m2", "l"}},
    {"ReenabledAfterItsStart", {}, "m2", Act::Reenable, "e", {"e", "m1", "m2", "l"}, {"e", "m1", "m2", "l"}},
    // Disabled in its own start, enabled by a later start in the same frame: it does not start twice.
    {"DisablesItselfAndIsEnabledAgain",
     {"m1"},
     "l",
     Act::Enable,
     "m1",
     {"e", "m1", "m2", "l"},
     {"e", "m2", "m1", "l"}},
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class MeddlingStartTest : public MeddlingTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MeddlingStartTest, StartsRunOnceForWhoIsStillThere) {
    const StartCase& c = GetParam();
    build(c.disabledOnStart);
    // Armed before any frame has run, because the starts happen at the beginning of the first one.
    Meddler* actor = byLabel(c.actor);
    actor->hook = StartHook;
    actor->act = c.act;
    actor->target = byLabel(c.target);
    actor->armed = true;
    // Two frames, so that a start that came late or ran a second time would show up in the list.
    steps(2);
    EXPECT_THAT(entriesEnding(":start"), ElementsAreArray(c.starts));
    callLog().clear();
    steps(1);
    EXPECT_THAT(entriesEnding(":frame"), ElementsAreArray(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Starts, MeddlingStartTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Faults ----

class FaultTest : public testing_support::EngineTest {
  protected:
    // The base SetUp() must come first, since it writes the "Empty" scene that is loaded here.
    void SetUp() override {
        EngineTest::SetUp();
        callLog().clear();
        start().loadSceneNow("Empty");
    }
    // The label is set once addComponent() has returned, so anything the component logs while
    // being added to a visible object carries its default label instead of the name.
    template <class T> T& add(const std::string& name) {
        auto& c = engine().createObject(name).addComponent<T>();
        c.label = name;
        return c;
    }
};

TEST_F(FaultTest, AComponentThatFailsEveryFrameIsLoggedOnceAndKeepsBeingCalled) {
    add<Recorder>("before").logFrames = true;
    add<Thrower>("bad");
    add<Recorder>("after").logFrames = true;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(frames(3));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Thrower logs before it throws, so three failing calls leave three entries. Its late call is
    // counted as well, to show that a fault in one hook does not cost the component its other
    // hooks.
    EXPECT_EQ(count("bad:frame"), 3);
    EXPECT_EQ(count("before:frame"), 3);
    EXPECT_EQ(count("after:frame"), 3);
    EXPECT_EQ(count("bad:late"), 3);
    EXPECT_THAT(err, HasSubstr("/bad:Thrower"));
    EXPECT_THAT(err, HasSubstr("index 7 of 3"));
    // Counts how often the message occurs by searching on from one character past the last hit.
    // Three faults must leave a single occurrence.
    std::size_t lines = 0;
    for (std::size_t at = err.find("index 7 of 3"); at != std::string::npos;
         at = err.find("index 7 of 3", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
}

TEST_F(FaultTest, AContentMistakeInAFrameCallLetsTheFrameFinishThenReportsIt) {
    auto& f = add<Faulty>("seq");
    frames(1);
    add<Thrower>("bad").contentFault = true;
    add<Recorder>("after").logFrames = true;
    // Starting the sequence runs it to its first wait, which logs "step" at once. The log is
    // therefore cleared after this line, and the single "step" expected below comes from the
    // frame.
    f.startSequence(f.stepsEachFrame("step"));
    f.schedule("Tick", 0);
    callLog().clear();

    EXPECT_THROW(frames(1), platform::ContentError);
    // Everything after the failing call still ran in that frame.
    EXPECT_EQ(count("after:frame"), 1);
    EXPECT_EQ(count("bad:late"), 1);
    EXPECT_EQ(count("seq:step"), 1);
    EXPECT_EQ(count("seq:tick"), 1);
    // Thrower returns quietly from its second call on, so an exception here could only be the
    // first mistake reported again.
    EXPECT_NO_THROW(frames(1)) << "the mistake is reported once";
    EXPECT_EQ(count("after:frame"), 2);
}

TEST_F(FaultTest, ASequenceThatFailsLeavesTheOthersRunning) {
    auto& f = add<Faulty>("s");
    frames(1);
    for (const bool content : {true, false}) {
        SCOPED_TRACE(content ? "content mistake" : "plain fault");
        callLog().clear();
        f.contentFault = content;
        f.startSequence(f.failsAfter(1));
        // The handle is kept so that this endless sequence can be stopped at the end of the round.
        // Otherwise the second round would count the entries of two of them.
        const auto steady = f.startSequence(f.stepsEachFrame("each"));
        // 0.01 s is shorter than a frame of 1/60 s, about 0.0167 s, so this sequence and the timer
        // after it fall due in the same frame, with the failing one started first.
        f.startSequence(f.failsAfterSeconds(0.01));
        f.startSequence(f.wakesAfter(0.01, "timer"));
        if (content)
            EXPECT_THROW(frames(1), platform::ContentError);
        else
            EXPECT_NO_THROW(frames(1));
        // One boom comes from the sequence that waited a frame and one from the timed sequence. In
        // the content round both throw, yet frame() reports through a single exception.
        EXPECT_EQ(count("s:boom"), 2);
        EXPECT_EQ(count("s:timer"), 1);
        frames(3);
        // One entry when the sequence was started, one in the failing frame and three from the
        // frames after it make 5.
        EXPECT_EQ(count("s:each"), 5) << "woken every frame after the failure too";
        f.stopSequence(steady);
    }
}

TEST_F(FaultTest, AScheduledCallThatFailsLeavesTheOthersDue) {
    auto& f = add<Faulty>("c");
    frames(1);
    for (const bool content : {true, false}) {
        SCOPED_TRACE(content ? "content mistake" : "plain fault");
        callLog().clear();
        f.contentFault = content;
        // The failing call is scheduled ahead of both ticks, so they would be the ones lost if its
        // exception cut the round short.
        f.scheduleRepeating("Boom", 0, 1.0 / 60.0);
        f.schedule("Tick", 0);
        f.scheduleRepeating("Tick", 0, 1.0 / 60.0);
        if (content)
            EXPECT_THROW(frames(1), platform::ContentError);
        else
            EXPECT_NO_THROW(frames(1));
        // The single tick and the repeating one both fire in the first frame. The two further
        // frames add one repeating tick each, which gives 4, and "Boom" has then run 3 times.
        EXPECT_EQ(count("c:tick"), 2);
        for (int i = 0; i < 2; ++i) {
            if (content)
                EXPECT_THROW(frames(1), platform::ContentError);
            else
                EXPECT_NO_THROW(frames(1));
        }
        EXPECT_EQ(count("c:tick"), 4) << "the repeating call goes on";
        EXPECT_EQ(count("c:boom"), 3) << "and so does the failing one";
        // Removes the repeating calls, which would otherwise carry on into the second round and
        // spoil its counts.
        f.cancelAllScheduled();
    }
}

// A service whose hooks fail in a chosen way.
class FailingService : public platform::EngineService {
  public:
    // Replaceable, so a test can make a service fail everywhere, nowhere or just at a chosen
    // moment.
    std::function<void()> fail = [] { throw std::runtime_error("service fault"); };
    int calls = 0;
    void frameStart() override { hit(); }
    void physicsStep(double) override { hit(); }
    void afterFrameCalls() override { hit(); }
    void frameEnd() override { hit(); }

  private:
    void hit() {
        // Counted before failing, so calls is the number of hooks received, whether or not they
        // threw.
        ++calls;
        fail();
    }
};

TEST_F(FaultTest, AFailingServiceHookLeavesTheFrameAndTheOtherServicesRunning) {
    // The engine takes ownership through the unique_ptr, so the test keeps a reference, cast back
    // to the concrete type to reach calls and fail.
    auto& first = static_cast<FailingService&>(engine().addService(std::make_unique<FailingService>()));
    auto& second = static_cast<FailingService&>(engine().addService(std::make_unique<FailingService>()));
    second.fail = [] {};
    add<Recorder>("r").logFrames = true;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(frames(3));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count("r:frame"), 3);
    // Equal counts show that the second service got each hook even though the first had just
    // thrown from it.
    EXPECT_EQ(second.calls, first.calls);
    // frameStart, afterFrameCalls and frameEnd over three frames make 9, and at least 2 physics
    // steps bring the minimum to 11.
    EXPECT_GE(second.calls, 3 * 3 + 2) << "every hook of every frame, and the physics steps";
    EXPECT_FALSE(engine().clock().inPhysicsStep());
    EXPECT_THAT(err, HasSubstr("service fault"));
    EXPECT_LT(err.size(), 1000u) << "each hook's fault is logged once: " << err;
}

TEST_F(FaultTest, AContentMistakeInAPhysicsStepStillEndsTheStep) {
    auto& service = static_cast<FailingService&>(engine().addService(std::make_unique<FailingService>()));
    // Fails only while the clock says a physics step is running, so the other three hooks pass and
    // the exception must come from the step.
    service.fail = [] {
        if (platform::Engine::current().clock().inPhysicsStep())
            throw platform::ContentError("content/templates/Shell.json: no such template");
    };
    add<Recorder>("r").logFrames = true;
    EXPECT_THROW(engine().frame(platform::Clock::physicsStep), platform::ContentError);
    EXPECT_FALSE(engine().clock().inPhysicsStep());
    // The per-frame calls come after the failed step and still run before the exception leaves
    // frame().
    EXPECT_EQ(count("r:frame"), 1);
}

TEST_F(FaultTest, AContentMistakeWhileShowingAnObjectStillEnablesTheRestThenReportsIt) {
    auto& object = engine().createObject("o");
    // Hidden before the components are added, so their creation and enabling wait until
    // setActive(true). By then the labels are set, and the log shows "bad" and "good".
    object.setActive(false);
    object.addComponent<BadEnable>().label = "bad";
    object.addComponent<Recorder>().label = "good";
    callLog().clear();
    EXPECT_THROW(object.setActive(true), platform::ContentError);
    EXPECT_THAT(callLog(), ::testing::ElementsAre("bad:create", "bad:enable", "good:create", "good:enable"));
    EXPECT_NO_THROW(frames(1));
    EXPECT_EQ(count("good:start"), 1);
}

} // namespace
