// What a free-mode frame costs with the city at its busiest: the real play scene, headless, after the
// level-start panel, with its 40 traffic cars, 60 people walking their sidewalk loops (the scene's 20 and
// two more beside each of them) and 20 gunners fighting the robot. The robot is made too tough to fall, so
// the fight goes on through every measured frame. The scene alone, as shipped, is the baseline.
#include "BenchEngine.h"
#include "StartLevel.h"

#include "avatar/FormHealth.h"
#include "opponents/pedestrainWalk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/ui/Button.h"
#include "progress/Preferences.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct FreeCityFolder : testing_support::TempFolder {
    FreeCityFolder() : TempFolder("stagshift-freecity-bench") {}
};

void BM_FreeCityFrame(benchmark::State& state) {
    platform::log::setVerbose(false);
    const bool busy = state.range(0) != 0;
    FreeCityFolder data;
    auto engine = bench_support::gameEngine(data.path());
    Preferences::Instance().SetMode(4);
    engine->loadSceneNow("GamePlay");
    engine->frame(1.0 / 60.0);
    platform::SceneObject* play = engine->findPath("/Canvas/LevelStartPanel/Play");
    platform::SceneObject* robot = engine->findPath("/Player");
    platform::SceneObject* people = engine->findPath("/People");
    if (!play || !robot || !people) {
        state.SkipWithError("the play scene lacks its start panel, robot or people");
        return;
    }
    bench_support::startLevel(*engine);
    int walkers = 0, gunners = 0;
    if (busy) {
        robot->getComponent<FormHealth>()->HP = 1000000;
        std::vector<pedestrainWalk*> placed;
        for (std::size_t i = 0; i < people->childCount(); ++i)
            if (auto* walk = people->child(i)->getComponent<pedestrainWalk>()) placed.push_back(walk);
        for (pedestrainWalk* walk : placed) {
            for (float behind : {3.0f, 6.0f}) {
                const glm::vec3 at = walk->object().position() + glm::vec3(behind, 0, 0);
                platform::SceneObject* p = engine->instantiate({"Pedestrian2"}, at, glm::quat(1, 0, 0, 0));
                if (!p) continue;
                auto* copy = p->getComponent<pedestrainWalk>();
                copy->pointsToFollow = walk->pointsToFollow;
                engine->frame(0); // let it start before it is told to walk
                copy->Move();
            }
        }
        const glm::vec3 centre = robot->position();
        for (int k = 0; k < 20; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 20.0f;
            const glm::vec3 at = centre + glm::vec3(std::cos(a), 0, std::sin(a)) * 35.0f;
            if (engine->instantiate({"EnemyGunner"}, glm::vec3(at.x, 0.1f, at.z), glm::quat(1, 0, 0, 0)))
                ++gunners;
        }
        walkers += static_cast<int>(placed.size()) * 2;
    }
    for (std::size_t i = 0; i < people->childCount(); ++i)
        walkers += people->child(i)->getComponent<pedestrainWalk>() != nullptr;
    for (int i = 0; i < 300; ++i)
        engine->frame(1.0 / 60.0);
    for (auto _ : state)
        engine->frame(1.0 / 60.0);
    const platform::SceneObject* cars = engine->findPath("/Traffic/TrafficCars");
    const auto* traffic = cars ? cars->getComponent<platform::TrafficManager>() : nullptr;
    state.counters["cars"] = traffic ? traffic->liveCount() : 0;
    state.counters["people"] = walkers;
    state.counters["gunners"] = gunners;
}
BENCHMARK(BM_FreeCityFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
