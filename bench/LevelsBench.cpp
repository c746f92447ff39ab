// What the campaigns' hundred levels cost: loading the play scene that holds them all (one is switched on,
// the others wait switched off), and a headless frame of the hardest mission level while its first group
// of opponents fights the robot.
#include "BenchEngine.h"
#include "StartLevel.h"

#include "avatar/FormHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct LevelsFolder : testing_support::TempFolder {
    LevelsFolder() : TempFolder("stagshift-levels-bench") {}
};

// The play scene, headless, at mission level 24, one frame in: its navigation mesh is built (or read back).
std::unique_ptr<platform::Engine> lateMissionLevel(const LevelsFolder& data) {
    platform::log::setVerbose(false);
    auto engine = bench_support::gameEngine(data.path());
    Preferences::Instance().SetMode(1);
    Preferences::Instance().SetLevelMission(24);
    engine->loadSceneNow("GamePlay");
    engine->frame(1.0 / 60.0);
    return engine;
}

void BM_LoadPlaySceneWithEveryLevel(benchmark::State& state) {
    LevelsFolder data;
    auto engine = lateMissionLevel(data);
    for (auto _ : state) {
        engine->loadSceneNow("GamePlay");
        engine->frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_LoadPlaySceneWithEveryLevel)->Unit(benchmark::kMillisecond);

void BM_LateMissionLevelFrame(benchmark::State& state) {
    LevelsFolder data;
    auto engine = lateMissionLevel(data);
    platform::SceneObject* robot = engine->findPath("/Player");
    platform::SceneObject* level = engine->findPath("/Levels/Mission/Mission24");
    if (!robot || !level || !level->activeInHierarchy()) {
        state.SkipWithError("mission level 24 is not on");
        return;
    }
    bench_support::startLevel(*engine);
    robot->getComponent<FormHealth>()->HP = 1000000; // the fight goes on through every measured frame
    for (int i = 0; i < 300; ++i)
        engine->frame(1.0 / 60.0);
    for (auto _ : state)
        engine->frame(1.0 / 60.0);
}
BENCHMARK(BM_LateMissionLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
