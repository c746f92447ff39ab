// What the road traffic costs a frame: the game's city with its holder "TrafficCars" keeping 40 or 80 cars
// around a stand-in avatar at a free-mode start, headless. The traffic has settled for five seconds first,
// so cars are spread out, driving, turning and waiting behind each other; the frames measured run on.
// The empty city (no cars) is the baseline the traffic adds to.
#include "BenchEngine.h"

#include "platform/core/Log.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TrafficCity : bench_support::BenchEngine {
    explicit TrafficCity(int cars) {
        const fs::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        for (const char* folder : {"templates", "models", "audio"})
            fs::copy(source / folder, contentDir() / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        testing_support::writeFile(contentDir() / "scenes" / "Town.json", R"({"objects": [
            {"name": "City", "template": "City"},
            {"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "TrafficCars", "template": "TrafficCars", "fields": {"TrafficManager": {"carCount": )" +
                                                                              std::to_string(cars) + R"(}}},
            {"name": "Avatar", "tag": "Player", "position": [27, 0, 100], "children": [
              {"name": "HitBox", "tag": "HitBox", "components": [{"type": "BoxCollider", "fields": {
                "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}}]}]}]})");
    }
};

void BM_TrafficFrame(benchmark::State& state) {
    platform::log::setVerbose(false);
    const int cars = static_cast<int>(state.range(0));
    TrafficCity city(cars);
    city->loadSceneNow("Town");
    for (int i = 0; i < 300; ++i)
        city->frame(1.0 / 60.0);
    auto* manager = city->findPath("/TrafficCars")->getComponent<platform::TrafficManager>();
    for (auto _ : state)
        city->frame(1.0 / 60.0);
    int moving = 0;
    for (const auto& ref : manager->liveCars())
        moving += ref.get() && ref.get()->speed() > 0.5f;
    state.counters["cars"] = manager->liveCount();
    state.counters["moving"] = moving;
}
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace
