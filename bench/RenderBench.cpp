// What the renderer's scene side costs each frame, with no GL: gathering a city's worth of renderers (with
// culling, model parts and material slots) into the frame, and simulating and sorting particles.
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/FrameView.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes a scene as JSON into a temporary content folder, starts an engine on it and runs it
// untimed for one or more frames, then times direct calls into the renderer's scene side instead
// of whole engine frames. Both benchmarks share this order: the files must exist before the scene
// is loaded, and the current RenderWorld is fetched once the engine is up. After the loop the size
// of the last result is reported as a counter, which shows how much work was really measured.
struct RenderBenchFolder : testing_support::TempFolder {
    RenderBenchFolder() : TempFolder("stagshift-render-bench") {}
};

using testing_support::writeFile;

// `count` renderers on a square grid around the camera, every fourth a six-part model; the camera sees
// about a quarter of them.
std::string cityScene(int count) {
    std::string objects = R"({"name": "Eye", "position": [0, 20, 0], "rotation": [20, 0, 0],
                               "components": [{"type": "Camera", "fields": {"farClip": 400}}]},
                              {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]})";
    // The smallest side whose square holds every renderer: 500 gives 23, as 22 * 22 is only 484,
    // and 4000 gives 64. The last row may stay partly filled.
    int side = 1;
    while (side * side < count)
        ++side;
    for (int i = 0; i < count; ++i) {
        // Subtracting half the side centres the grid. With side 23, i = 499 gives x = 16 - 11 = 5
        // and z = 21 - 11 = 10, so it stands at (30, 0, 60). Even with 4000 the farthest corner is
        // about 272 from the camera, inside its farClip of 400, so the far plane culls nothing.
        const int x = i % side - side / 2, z = i / side - side / 2;
        const bool model = i % 4 == 0;
        objects +=
            R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x * 6) + ", 0, " +
            std::to_string(z * 6) + R"(], "components": [{"type": "MeshRenderer", "fields": {"mesh": ")" +
            (model ? "House" : "box") + R"(", "materials": [{"color": "#aa8866"}, {"color": "#334455"}]}}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

// The material indices 0 and 1 pair with the two materials cityScene gives each renderer; the
// other four parts carry their own color.
constexpr const char* houseModel = R"({"parts": [
  {"name": "walls", "mesh": "box", "position": [0, 1.5, 0], "scale": [4, 3, 4], "material": 0},
  {"name": "roof", "mesh": "box", "position": [0, 3.3, 0], "rotation": [0, 45, 0], "scale": [3.2, 0.6, 3.2], "material": 1},
  {"name": "door", "mesh": "box", "position": [0, 0.9, 2.01], "scale": [0.9, 1.8, 0.05], "color": "#553322"},
  {"name": "windowLeft", "mesh": "box", "position": [-1.2, 1.9, 2.01], "scale": [0.7, 0.7, 0.05], "color": "#223344"},
  {"name": "windowRight", "mesh": "box", "position": [1.2, 1.9, 2.01], "scale": [0.7, 0.7, 0.05], "color": "#223344"},
  {"name": "chimney", "mesh": "cylinder", "position": [1.2, 3.8, -1], "scale": [0.4, 0.5, 0.4], "color": "#777777"}
]})";

// Both folders must outlive the returned engine. Callers get this by declaring them first, since
// locals are destroyed in reverse order.
std::unique_ptr<platform::Engine> startEngine(const RenderBenchFolder& content,
                                              const RenderBenchFolder& data) {
    platform::EngineOptions options;
    options.contentDir = content.path();
    options.dataDir = data.path();
    app::addStandardServices(options);
    return std::make_unique<platform::Engine>(options);
}

void BM_CollectFrame(benchmark::State& state) {
    RenderBenchFolder content, data;
    const int count = static_cast<int>(state.range(0));
    writeFile(content.path() / "models" / "House.json", houseModel);
    writeFile(content.path() / "scenes" / "City.json", cityScene(count));
    auto engine = startEngine(content, data);
    engine->loadSceneNow("City");
    engine->frame(1.0 / 60.0);
    // Kept outside the loop so that its buffers can be reused from one pass to the next, as they
    // could between real frames.
    platform::FrameView view;
    auto& world = platform::RenderWorld::current();
    for (auto _ : state) {
        world.collect(16.0f / 9.0f, view);
        benchmark::DoNotOptimize(view.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(view.opaque.size());
    // Counts the renderers in the scene, culled or not, so the item rate is not a rate of drawn
    // parts; "drawn" gives those entries.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CollectFrame)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

// One frame of a smoke column holding `range` particles, then gathering them far to near for drawing.
void BM_ParticleFrame(benchmark::State& state) {
    RenderBenchFolder content, data;
    const int count = static_cast<int>(state.range(0));
    // Emission times lifetime gives the steady population: 1000 a second living 1 second is 1000,
    // which is also the cap.
    writeFile(content.path() / "scenes" / "Fx.json",
          R"({"objects": [
      {"name": "Eye", "position": [0, 2, -10], "components": [{"type": "Camera"}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"emission": )" +
              std::to_string(count) + R"(, "lifetime": 1, "maxParticles": )" + std::to_string(count) +
              R"(, "spread": 40, "gravity": -0.1}}]}
    ]})");
    auto engine = startEngine(content, data);
    engine->loadSceneNow("Fx");
    // 90 frames are 1.5 seconds, longer than the 1 second lifetime, so old particles are already
    // expiring as new ones appear.
    for (int i = 0; i < 90; ++i)
        engine->frame(1.0 / 60.0); // fill the column
    auto& smoke = *engine->findPath("/Smoke")->getComponent<platform::ParticleSystem>();
    platform::FrameView view;
    auto& world = platform::RenderWorld::current();
    for (auto _ : state) {
        // The same step as in the warm-up, so the population stays level while it is timed.
        smoke.simulate(1.0f / 60.0f);
        world.collect(16.0f / 9.0f, view);
        benchmark::DoNotOptimize(view.particles.data());
    }
    state.counters["particles"] = smoke.particleCount();
}
BENCHMARK(BM_ParticleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
