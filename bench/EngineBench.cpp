// What the engine's core costs: the per-frame pass over components, a named message against a plain virtual
// call, sleeping timed sequences, and loading a large scene file.
#include "BenchEngine.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TempFolder : testing_support::TempFolder {
    TempFolder() : testing_support::TempFolder("stagshift-engine-bench") {}
};

constexpr double frameTime = 1.0 / 60.0;

using testing_support::writeFile;

// ---- Components used only here ----------------------------------------------------------------------

class BenchTicker : public platform::Component {
  public:
    // Counted so that the benchmark can prove afterwards that the per-frame pass really reached
    // the component.
    std::uint64_t ticks = 0;
    void onFrame() override { ++ticks; }
};

DECLARE_COMPONENT(BenchTicker, platform::Component) {
    type.field("ticks", &BenchTicker::ticks);
}

// Five types that each answer "Hit", so a message finds a different declaration on every component.
class BenchHitReceiver : public platform::Component {
  public:
    // Kept in the base so that one loop over BenchHitReceiver pointers can check all five types.
    // It is 64 bits wide because it grows by 5 per iteration: a 32-bit sum would overflow after
    // about 429 million iterations.
    std::int64_t total = 0;
    virtual void hit(int damage) = 0;
};

DECLARE_COMPONENT(BenchHitReceiver, platform::Component) {
    type.field("total", &BenchHitReceiver::total);
}

class BenchHitA : public BenchHitReceiver {
  public:
    void hit(int damage) override { total += damage; }
};
class BenchHitB : public BenchHitReceiver {
  public:
    void hit(int damage) override { total += damage; }
};
class BenchHitC : public BenchHitReceiver {
  public:
    void hit(int damage) override { total += damage; }
};
class BenchHitD : public BenchHitReceiver {
  public:
    void hit(int damage) override { total += damage; }
};
class BenchHitE : public BenchHitReceiver {
  public:
    void hit(int damage) override { total += damage; }
};

// "Hit" is bound on the concrete type, here and for the four types below, while the base registers
// only "total". Binding it once on the base would give the five components a shared declaration
// and change what the message benchmarks measure.
DECLARE_COMPONENT(BenchHitA, BenchHitReceiver) {
    type.op("Hit", &BenchHitA::hit);
}
DECLARE_COMPONENT(BenchHitB, BenchHitReceiver) {
    type.op("Hit", &BenchHitB::hit);
}
DECLARE_COMPONENT(BenchHitC, BenchHitReceiver) {
    type.op("Hit", &BenchHitC::hit);
}
DECLARE_COMPONENT(BenchHitD, BenchHitReceiver) {
    type.op("Hit", &BenchHitD::hit);
}
DECLARE_COMPONENT(BenchHitE, BenchHitReceiver) {
    type.op("Hit", &BenchHitE::hit);
}

// Has no onFrame of its own; it serves only as the owner of a sleeping sequence.
class BenchSleeper : public platform::Component {};

DECLARE_COMPONENT(BenchSleeper, platform::Component) {}

// The target of the generated scene's button bindings and component references.
class BenchScore : public platform::Component {
  public:
    int points = 0;
    platform::Ref<platform::Text> label;
    void add(int amount) { points += amount; }
};

// The strings "points", "label" and "Add" are also written into the JSON by generatedScene, so
// renaming one here means renaming it there.
DECLARE_COMPONENT(BenchScore, platform::Component) {
    type.field("points", &BenchScore::points).field("label", &BenchScore::label).op("Add", &BenchScore::add);
}

// A coroutine with a single wait: it suspends once and ends when the wait is over, so a long
// enough time keeps it asleep for the whole run.
platform::Sequence sleepScaled(double seconds) {
    co_await platform::waitSeconds(seconds);
}
platform::Sequence sleepReal(double seconds) {
    co_await platform::waitRealSeconds(seconds);
}

// ---- Per-frame pass ---------------------------------------------------------------------------------

void BM_FrameWithPerFrameComponents(benchmark::State& state) {
    bench_support::BenchEngine engine;
    const auto count = static_cast<int>(state.range(0));
    // Stays null when the count is 0, the baseline run of a frame without tickers, and the check
    // after the loop is then passed over.
    BenchTicker* first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto& ticker = engine->createObject("Ticker").addComponent<BenchTicker>();
        if (!first) first = &ticker;
    }
    engine->frame(frameTime); // start calls, so the timed frames are steady ones
    for (auto _ : state)
        engine->frame(frameTime);
    // The extra 1 is the untimed frame before the loop: 1000 iterations must leave 1001 ticks.
    // Only the first ticker is checked, and outside the timed loop, so the check costs the
    // measurement nothing.
    if (first && first->ticks != static_cast<std::uint64_t>(state.iterations()) + 1)
        state.SkipWithError("a component missed its per-frame calls");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithPerFrameComponents)->Arg(0)->Arg(1000)->Arg(10000);

// ---- Named message against a direct call ------------------------------------------------------------

platform::SceneObject& fiveReceivers(platform::Engine& engine) {
    platform::SceneObject& object = engine.createObject("Target");
    object.addComponent<BenchHitA>();
    object.addComponent<BenchHitB>();
    object.addComponent<BenchHitC>();
    object.addComponent<BenchHitD>();
    object.addComponent<BenchHitE>();
    return object;
}

// By name, as animation events and content send them, and by a name resolved once, as code can.
template <class Name> void namedMessageFiveComponents(benchmark::State& state, Name name) {
    bench_support::BenchEngine engine;
    platform::SceneObject& object = fiveReceivers(*engine);
    for (auto _ : state) {
        // A single send is expected to reach all five receivers, each adding 5. DoNotOptimize
        // keeps the returned count in use.
        const int received = object.sendMessage(name, platform::Value(5));
        benchmark::DoNotOptimize(received);
    }
    const auto receivers = object.getComponents<BenchHitReceiver>();
    // After 1000 iterations every receiver must hold 5000. A missed or doubled delivery on any of
    // them turns the result into an error instead of a misleadingly good or bad time.
    for (const BenchHitReceiver* r : receivers)
        if (r->total != 5 * static_cast<std::int64_t>(state.iterations())) {
            state.SkipWithError("a message was lost");
            break;
        }
    // An item is one delivery, five per iteration, as in the direct-call benchmark, so the items
    // per second of the two can be compared.
    state.SetItemsProcessed(state.iterations() * 5);
}

void BM_NamedMessageFiveComponents(benchmark::State& state) {
    namedMessageFiveComponents(state, std::string_view("Hit"));
}
BENCHMARK(BM_NamedMessageFiveComponents);

void BM_NamedMessageFiveComponentsResolvedName(benchmark::State& state) {
    // The name is resolved here, once and before the timed loop, so the look-up is not part of the
    // measured cost.
    namedMessageFiveComponents(state, platform::operationId("Hit"));
}
BENCHMARK(BM_NamedMessageFiveComponentsResolvedName);

void BM_DirectVirtualCallFiveComponents(benchmark::State& state) {
    bench_support::BenchEngine engine;
    platform::SceneObject& object = fiveReceivers(*engine);
    const auto found = object.getComponents<BenchHitReceiver>();
    // Must come before the array below, which reads found[0] to found[4] without a bounds check.
    if (found.size() != 5) {
        state.SkipWithError("expected five receivers");
        return;
    }
    std::array<BenchHitReceiver*, 5> receivers{found[0], found[1], found[2], found[3], found[4]};
    for (auto _ : state) {
        // Hides where the pointers came from, so the calls stay virtual.
        benchmark::DoNotOptimize(receivers);
        for (BenchHitReceiver* r : receivers)
            r->hit(5);
        // Makes the compiler treat the totals as observed after every iteration; otherwise it
        // could keep them in registers or merge the additions of several iterations.
        benchmark::ClobberMemory();
    }
    for (const BenchHitReceiver* r : receivers)
        if (r->total != 5 * static_cast<std::int64_t>(state.iterations())) {
            state.SkipWithError("a call was lost");
            break;
        }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_DirectVirtualCallFiveComponents);

// ---- Sleeping timed sequences -----------------------------------------------------------------------

// Each sleeper is disabled once its sequence sleeps: a disabled component keeps its sequences but leaves the
// per-frame list, so only the sequences' own cost is measured.
template <platform::Sequence (*Sleep)(double)> void frameWithSleepingSequences(benchmark::State& state) {
    bench_support::BenchEngine engine;
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i) {
        auto& sleeper = engine->createObject("Sleeper").addComponent<BenchSleeper>();
        // 1e9 seconds is over 31 years; at a 60th of a second per frame that is 6e10 frames, so no
        // scaled sleep runs out during a benchmark.
        sleeper.startSequence(Sleep(1e9));
        sleeper.setEnabled(false);
    }
    engine->frame(frameTime);
    // Compares with the engine's whole count, so it also fails if something other than the
    // sleepers has started a sequence, including in the run with 0.
    if (engine->sequences().count() != count) {
        state.SkipWithError("the sequences did not all start");
        return;
    }
    for (auto _ : state)
        engine->frame(frameTime);
    // A sequence that ended part way would make the remaining frames cheaper, so the count is
    // checked again after the loop.
    if (engine->sequences().count() != count) state.SkipWithError("a sleeping sequence ended");
    state.counters["sequences"] = static_cast<double>(count);
}

void BM_FrameWithSleepingSequences(benchmark::State& state) {
    frameWithSleepingSequences<&sleepScaled>(state);
}
BENCHMARK(BM_FrameWithSleepingSequences)->Arg(0)->Arg(1000)->Arg(10000);

void BM_FrameWithSleepingRealTimeSequences(benchmark::State& state) {
    frameWithSleepingSequences<&sleepReal>(state);
}
BENCHMARK(BM_FrameWithSleepingRealTimeSequences)->Arg(0)->Arg(1000)->Arg(10000);

// ---- Loading a large scene --------------------------------------------------------------------------

constexpr int groups = 8, panelsPerGroup = 24, itemsPerPanel = 25;
// Each level counts itself plus its children: a panel is 1 + 25 = 26 objects, a group 1 + 24 * 26
// = 625, and eight groups make 5000.
constexpr int generatedObjects = groups * (1 + panelsPerGroup * (1 + itemsPerPanel));
// The benchmark's name, the path of the last item and the 4800 tagged items are written out as
// literals in BM_LoadScene5000Objects; this stops the build if the sizes change the total and
// leave them behind.
static_assert(generatedObjects == 5000);

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes. The callers
// pass only letters and digits.
std::string text(const std::string& name, int size) {
    return R"({"type": "Text", "fields": {"text": ")" + name + R"(", "fontSize": )" + std::to_string(size) +
           R"(, "color": "#20a0ff"}})";
}

// Groups of panels of items, every object with a Text. Each panel keeps a score pointing at its first item's
// Text; every fourth item carries a Button whose click adds to a panel's score in the next group, so most
// references point forward in the file.
std::string generatedScene() {
    std::string out = "{\"objects\": [\n";
    for (int g = 0; g < groups; ++g) {
        const std::string group = "Group" + std::to_string(g);
        out += R"( {"name": ")" + group + R"(", "components": [)" + text(group, 30) + R"(], "children": [)" +
               "\n";
        for (int p = 0; p < panelsPerGroup; ++p) {
            const std::string panel = "Panel" + std::to_string(p);
            // An absolute path, since the label reference names its target from the scene's root,
            // as in /Group0/Panel0/Item0:Text.
            const std::string panelPath = "/" + group + "/" + panel;
            out += R"(  {"name": ")" + panel + R"(", "position": [)" + std::to_string(p) +
                   R"(, 0, 0], "components": [)" + text(panel, 24) +
                   R"(, {"type": "BenchScore", "fields": {"points": 0, "label": ")" + panelPath +
                   R"(/Item0:Text"}}], "children": [)" + "\n";
            for (int i = 0; i < itemsPerPanel; ++i) {
                const std::string item = "Item" + std::to_string(i);
                out += R"(   {"name": ")" + item + R"(", "tag": "item", "components": [)" +
                       text(item, 12 + i % 8);
                // Picks items 0, 4, 8 and so on up to 24, seven in each panel and 1344 in the
                // scene. Item24 is among them, which the load check relies on.
                if (i % 4 == 0) {
                    // Wraps round at the end: Group0 points to Group1, but Group7 points back to
                    // Group0, so the target always exists. The panel keeps its own number.
                    const std::string target = "/Group" + std::to_string((g + 1) % groups) + "/" + panel;
                    out +=
                        R"(, {"type": "Button", "fields": {"interactable": true, "onClick": [{"target": ")" +
                        target + R"(", "component": "BenchScore", "operation": "Add", "args": [1]}]}})";
                }
                out += "]}";
                // JSON allows no comma after the last element, so the last item, panel and group
                // are each closed without one.
                out += i + 1 < itemsPerPanel ? ",\n" : "\n";
            }
            out += p + 1 < panelsPerGroup ? "  ]},\n" : "  ]}\n";
        }
        out += g + 1 < groups ? " ]},\n" : " ]}\n";
    }
    return out + "]}\n";
}

void BM_LoadScene5000Objects(benchmark::State& state) {
    bench_support::BenchEngine engine;
    // The file has to exist before the scene can be loaded by name. The engine's constructor has
    // already made the scenes folder and the Empty scene used below.
    writeFile(engine.contentDir() / "scenes" / "Generated.json", generatedScene());
    engine->loadSceneNow("Generated");
    // The last object written to the file, so finding it with its Button shows that the load got
    // to the end. The pointer is good only until the loop replaces the scene.
    platform::SceneObject* last = engine->findPath("/Group7/Panel23/Item24");
    // 8 * 24 * 25 = 4800: only items carry the tag, not groups or panels.
    if (!last || !last->getComponent<platform::Button>() || engine->findAllWithTag("item").size() != 4800) {
        state.SkipWithError("the generated scene did not load as written");
        return;
    }
    for (auto _ : state) {
        // Unloading the previous copy is not part of the load.
        state.PauseTiming();
        engine->loadSceneNow("Empty");
        // Run while the timer is paused, so work that the unload leaves to the next frame is not
        // charged to the load.
        engine->frame(frameTime);
        state.ResumeTiming();
        // The timed part is this call alone, from reading the scene to its return; no frame of the
        // loaded scene is included.
        engine->loadSceneNow("Generated");
    }
    state.SetItemsProcessed(state.iterations() * generatedObjects);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

} // namespace
