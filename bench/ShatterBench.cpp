// What shattering costs: breaking a 40-part model (the fragments made, their bodies added), and the frames
// after it while the fragments fly, land and fade.
#include "BenchEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shatter/MeshShatter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 40-part model, a 4 x 5 x 2 stack of mixed primitives about a robot's size.
void writeFortyParts(const std::filesystem::path& content) {
    static const char* meshes[] = {"box", "sphere", "cylinder", "capsule"};
    std::string parts;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 4) * 0.5f - 0.75f, y = static_cast<float>(i / 8) * 0.5f + 0.3f,
                    z = static_cast<float>((i / 4) % 2) * 0.5f;
        parts += (i ? ",\n" : "") + std::string(R"({"name": "p)") + std::to_string(i) + R"(", "mesh": ")" +
                 meshes[i % 4] + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                 std::to_string(z) + R"(], "scale": [0.4, 0.4, 0.4], "color": [0.3, 0.3, 0.3, 1]})";
    }
    testing_support::writeFile(content / "models" / "Forty.json", "{\"parts\": [\n" + parts + "]}");
}

struct Range {
    bench_support::BenchEngine engine{{}, true};
    platform::MeshShatter* shatterer = nullptr;

    explicit Range(int maxFragments) {
        writeFortyParts(engine.contentDir());
        platform::SceneObject& floor = engine->createObject("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<platform::BoxCollider>().setSize({80, 1, 80});
        shatterer = &engine->createObject("Shatterer").addComponent<platform::MeshShatter>();
        shatterer->maxFragments = maxFragments;
    }
    platform::SceneObject& robot(float x) {
        platform::SceneObject& o = engine->createObject("Robot");
        o.setPosition({x, 0, 0});
        o.addComponent<platform::MeshRenderer>().mesh = "Forty";
        return o;
    }
};

void BM_Shatter40PartModel(benchmark::State& state) {
    Range range(1000000);
    range.engine->frame(1.0 / 60.0);
    for (auto _ : state) {
        state.PauseTiming();
        platform::SceneObject& robot = range.robot(0);
        state.ResumeTiming();
        range.shatterer->Shatter(&robot);
        state.PauseTiming();
        // Each round starts from an empty scene: the fragments and the robot go at the end of a frame.
        range.shatterer->fragmentLife = 0;
        range.engine->destroy(robot);
        range.engine->frame(1.0 / 60.0);
        range.shatterer->fragmentLife = 3;
        state.ResumeTiming();
    }
    state.counters["fragments"] = 40;
}
BENCHMARK(BM_Shatter40PartModel)->Unit(benchmark::kMicrosecond);

// Frames of a headless play scene while the fragments of 1 or 3 robots fly; the robots break again as
// soon as their fragments are gone, so every frame measured has fragments in it.
void BM_FramesWhileFragmentsFly(benchmark::State& state) {
    const int robots = static_cast<int>(state.range(0));
    Range range(120);
    range.engine->frame(1.0 / 60.0);
    auto breakAll = [&] {
        for (int i = 0; i < robots; ++i) {
            platform::SceneObject& robot = range.robot(static_cast<float>(i) * 4);
            range.shatterer->Shatter(&robot);
            range.engine->destroy(robot);
        }
    };
    breakAll();
    long alive = 0;
    for (auto _ : state) {
        range.engine->frame(1.0 / 60.0);
        alive += range.shatterer->fragments();
        if (range.shatterer->fragments() == 0) {
            state.PauseTiming();
            breakAll();
            state.ResumeTiming();
        }
    }
    state.counters["fragments"] =
        benchmark::Counter(static_cast<double>(alive), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FramesWhileFragmentsFly)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
