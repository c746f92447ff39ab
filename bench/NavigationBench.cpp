// What navigation costs: building the mesh of a 200 x 200 area with 50 obstacles (and loading it from the
// cache instead), and a frame with 50 agents walking about or chasing a moving target, next to the same
// frame without agents.
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationMesh.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each benchmark writes a generated scene to a temporary content folder, loads it in its own
// engine and then times mesh rebuilds or whole frames. Numbers feeds areaScene, which turns its
// draws into the scene's JSON; BenchEngine loads that, moves stranded agents onto the mesh and
// keeps pointers to them. The timed loops then work only through its accessors. The cache
// threshold has to be set before the rebuild it is meant to govern.
struct TempFolder : testing_support::TempFolder {
    TempFolder() : testing_support::TempFolder("stagshift-nav-bench") {}
};

constexpr double frameTime = 1.0 / 60.0;
constexpr int obstacleCount = 50;
constexpr int agentCount = 50;

// A fixed sequence, so every run measures the same layout.
class Numbers {
  public:
    float between(float low, float high) {
        // A 64-bit linear congruential step that relies on unsigned wraparound. The top 24 bits
        // are used because the low bits of such a generator repeat quickly, and 24 bits fit a
        // float exactly: divided by 2^24 they give a fraction from 0 up to, but not including, 1.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    }

  private:
    std::uint64_t state_ = 12345;
};

std::string f(float v) {
    return std::to_string(v);
}

// The ground, 50 obstacles of 2 to 8 units turned every which way, and `agents` agents.
std::string areaScene(int agents) {
    // Each call starts again from the same seed, and the obstacles are drawn before the agents, so
    // the blocks lie alike whether 0 or 50 agents follow.
    Numbers n;
    std::string objects = R"({"name": "Ground", "components": [{"type": "NavigationSurface", "fields": {
        "center": [0, -0.5, 0], "size": [200, 1, 200]}}]})";
    for (int i = 0; i < obstacleCount; ++i) {
        // Centres stay within 90 of the middle: the widest block, 8 x 8, reaches about 5.7 from
        // its centre when turned, so it ends near 95.7, inside the ground's edge at 100.
        const float x = n.between(-90, 90), z = n.between(-90, 90), yaw = n.between(0, 180);
        objects += R"(, {"name": "Block)" + std::to_string(i) + R"(", "position": [)" + f(x) + ", 1.5, " +
                   f(z) + R"(], "rotation": [0, )" + f(yaw) +
                   R"(, 0], "components": [{"type": "NavigationObstacle",
                   "fields": {"size": [)" +
                   f(n.between(2, 8)) + ", 3, " + f(n.between(2, 8)) + "]}}]}";
    }
    for (int i = 0; i < agents; ++i)
        objects += R"(, {"name": "Agent)" + std::to_string(i) + R"(", "position": [)" +
                   f(n.between(-80, 80)) + ", 0, " + f(n.between(-80, 80)) +
                   R"(], "components": [{"type": "NavigationAgent"}]})";
    return R"({"objects": [)" + objects + "]}";
}

class BenchEngine {
  public:
    explicit BenchEngine(int agents) {
        platform::log::setVerbose(false);
        testing_support::writeFile(content_.path() / "scenes" / "Area.json", areaScene(agents));
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        // An infinite threshold keeps builds out of the cache, so the build benchmark times real
        // builds. The cache benchmark lowers it to 0 to get the opposite.
        mesh().setCacheThreshold(std::numeric_limits<double>::infinity());
        engine_->loadSceneNow("Area");
        for (int i = 0; i < agents; ++i) {
            platform::SceneObject* object = engine_->findPath("/Agent" + std::to_string(i));
            auto* agent = object->getComponent<platform::NavigationAgent>();
            // Those that landed on an obstacle step off it.
            if (!agent->isOnNavMesh())
                if (auto p = platform::Navigation::nearestPoint(object->position(), 10)) agent->warp(*p);
            // An agent is kept even when no mesh point lay within 10 units of it, so the list has
            // one entry per agent asked for.
            agents_.push_back(agent);
        }
    }
    platform::Engine& engine() { return *engine_; }
    platform::NavigationMesh& mesh() { return *engine_->service<platform::NavigationMesh>(); }
    const std::vector<platform::NavigationAgent*>& agents() const { return agents_; }

  private:
    // Members are destroyed in reverse order, so the engine goes before the two folders it was
    // given. The agent pointers do not own anything and are valid only while the engine keeps its
    // scene.
    TempFolder content_, data_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<platform::NavigationAgent*> agents_;
};

void BM_BuildMesh200x200With50Obstacles(benchmark::State& state) {
    BenchEngine bench(0);
    for (auto _ : state) {
        bench.mesh().rebuild();
        benchmark::DoNotOptimize(bench.mesh().hasMesh());
    }
    state.counters["tiles"] = bench.mesh().lastBuild().tiles;
    state.counters["polygons"] = bench.mesh().lastBuild().polygons;
}
// Real time makes the wall clock decide the iteration count, so work done on other threads would
// count too.
BENCHMARK(BM_BuildMesh200x200With50Obstacles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMesh200x200With50ObstaclesFromTheCache(benchmark::State& state) {
    BenchEngine bench(0);
    bench.mesh().setCacheThreshold(0);
    // This untimed rebuild fills the cache that the timed ones read.
    bench.mesh().rebuild();
    // No return is needed: once an error is set, the timed loop runs zero times.
    if (!bench.mesh().hasMesh() || !bench.mesh().lastBuild().cached)
        state.SkipWithError("nothing was cached");
    for (auto _ : state) {
        bench.mesh().rebuild();
        benchmark::DoNotOptimize(bench.mesh().hasMesh());
    }
    if (!bench.mesh().lastBuild().fromCache) state.SkipWithError("the mesh was built, not loaded");
}
BENCHMARK(BM_LoadMesh200x200With50ObstaclesFromTheCache)->Unit(benchmark::kMillisecond);

// Each agent walks to one random point after another.
void BM_FrameWith50AgentsWandering(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    BenchEngine bench(agents);
    // Seeded like the scene's own generator, so the destinations also come in the same order in
    // each run.
    Numbers n;
    for (auto _ : state) {
        for (platform::NavigationAgent* a : bench.agents())
            if (!a->hasPath() || a->remainingDistance() < 1)
                if (auto p =
                        platform::Navigation::nearestPoint({n.between(-95, 95), 0, n.between(-95, 95)}, 10))
                    a->setDestination(*p);
        bench.engine().frame(frameTime);
    }
}
BENCHMARK(BM_FrameWith50AgentsWandering)->Arg(0)->Arg(agentCount)->Unit(benchmark::kMicrosecond);

// Every agent is given the target's new position every frame, as chasing opponents do.
void BM_FrameWith50AgentsChasing(benchmark::State& state) {
    BenchEngine bench(agentCount);
    double t = 0;
    for (auto _ : state) {
        t += frameTime;
        // The target circles at radius 40 and 0.2 radians per simulated second: 8 units a second,
        // about 0.13 a frame, and once round in some 31 seconds. It is not snapped to the mesh, so
        // it may pass through a block.
        const glm::vec3 target(40 * std::cos(t * 0.2), 0, 40 * std::sin(t * 0.2));
        for (platform::NavigationAgent* a : bench.agents())
            a->setDestination(target);
        bench.engine().frame(frameTime);
    }
}
BENCHMARK(BM_FrameWith50AgentsChasing)->Unit(benchmark::kMicrosecond);

} // namespace
