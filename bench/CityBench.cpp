// What the shipped city costs: a whole frame of it drawn offscreen at 1280 x 720 (on whatever GL the
// display offers; software GL under Xvfb is the target) from a street corner and from high above, with the
// renderer's batching on and off; gathering its frame without GL; and building its navigation mesh.
// The drawing benchmarks need DISPLAY; without one they are skipped.
#include "BenchEngine.h"

#include "platform/core/Log.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FrameView.h"
#include "platform/render/GameWindow.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sky.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The street camera stands on a side street in the middle of the city looking along it, in the play
// scene's fog; the high one sees the whole city at once, without fog.
constexpr const char* cityScene = R"({"objects": [
  {"name": "City", "template": "City"},
  {"name": "Eye", "position": [-34, 1.8, -27], "rotation": [2, 0, 0],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"name": "Sun", "rotation": [50, 150, 0], "components": [{"type": "DirectionalLight"}]},
  {"name": "Sky", "components": [{"type": "Sky", "fields": {"fog": true, "fogStart": 60, "fogEnd": 220}}]}
]})";

struct CityEngine : bench_support::BenchEngine {
    CityEngine()
        : BenchEngine({"templates/City.json", "models/CityLamp.json", "models/CityTree.json",
                       "models/CityBench.json", "models/CityBoat.json"}) {
        testing_support::writeFile(contentDir() / "scenes" / "Town.json", cityScene);
    }
};

// range(0): 0 street level, 1 high above, 2 street level at night (the lamps light the street).
void placeEye(platform::Engine& engine, int where) {
    platform::SceneObject* eye = engine.findPath("/Eye");
    if (where == 2) {
        auto* sky = engine.findPath("/Sky")->getComponent<platform::Sky>();
        sky->ambientColor = platform::Color{0, 0, 0, 1};
        sky->material = platform::SkyMaterial{
            {0.01f, 0.02f, 0.06f, 1}, {0.05f, 0.06f, 0.15f, 1}, {0.02f, 0.02f, 0.03f, 1}};
        engine.findPath("/Sun")->getComponent<platform::DirectionalLight>()->intensity = 0.1f;
    }
    if (where != 1) return;
    eye->setPosition({0, 420, -520});
    eye->setEulerAngles({38, 0, 0});
    // From up there the fog would hide the whole city: this is the view with every mesh in it.
    engine.findPath("/Sky")->getComponent<platform::Sky>()->fog = false;
}

// range(1): batching on (1) or off (0).
void BM_CityFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY to draw on");
        return;
    }
    platform::log::setVerbose(false);
    CityEngine engine;
    engine->loadSceneNow("Town");
    placeEye(*engine, static_cast<int>(state.range(0)));
    engine->frame(1.0 / 60.0);
    platform::GameWindow window;
    try {
        window.open(true);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    window.renderer()->setBatching(state.range(1) == 1);
    window.draw(); // the first frame uploads and compiles what the driver defers
    window.finishDrawing();
    for (auto _ : state) {
        window.draw();
        window.finishDrawing();
    }
    const auto stats = window.renderer()->lastStats();
    state.counters["draws"] = stats.meshDraws;
    state.counters["meshes"] = stats.meshInstances;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const char* where[] = {"street, fog", "high, no fog", "street at night, fog"};
    state.SetLabel(std::string(where[state.range(0)]) + (state.range(1) ? ", batched" : ", one draw each"));
}
BENCHMARK(BM_CityFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's scene side of one city frame, headless: culling and gathering every renderer.
void BM_CityCollect(benchmark::State& state) {
    platform::log::setVerbose(false);
    CityEngine engine;
    engine->loadSceneNow("Town");
    placeEye(*engine, static_cast<int>(state.range(0)));
    engine->frame(1.0 / 60.0);
    platform::FrameView view;
    auto& world = platform::RenderWorld::current();
    for (auto _ : state) {
        world.collect(16.0f / 9.0f, view);
        benchmark::DoNotOptimize(view.opaque.data());
    }
    state.counters["meshes"] = static_cast<double>(view.opaque.size() + view.transparent.size());
    state.SetLabel(state.range(0) ? "high" : "street");
}
BENCHMARK(BM_CityCollect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Building the whole city's navigation mesh from its surfaces and obstacles, the cache kept out.
void BM_CityNavigationBuild(benchmark::State& state) {
    platform::log::setVerbose(false);
    CityEngine engine;
    auto& mesh = *engine->service<platform::NavigationMesh>();
    mesh.setCacheThreshold(std::numeric_limits<double>::infinity());
    engine->loadSceneNow("Town");
    for (auto _ : state) {
        mesh.rebuild();
        benchmark::DoNotOptimize(mesh.hasMesh());
    }
    state.counters["tiles"] = mesh.lastBuild().tiles;
    state.counters["polygons"] = mesh.lastBuild().polygons;
}
BENCHMARK(BM_CityNavigationBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
