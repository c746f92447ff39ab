// What a failed attempt of the avatar's opponent spawner costs, the kind it repeats every physics step
// while nowhere is free: with no navigation mesh in reach, and with a mesh point found but turned down
// because one of 50 opponents stands within 10 of it.
#include "BenchEngine.h"

#include "avatar/FindclosestEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

std::string number(float v) {
    return std::to_string(v);
}

// The avatar at the origin with its hit box and a spawner of radius 25; a 60 x 60 ground with a mesh when
// `ground`, and then a grid of 50 opponents 8 apart, so that every mesh point is within 6 or 7 of one.
std::string field(bool ground) {
    std::string objects = R"({"name": "Player", "tag": "Player", "components": [
        {"type": "FindclosestEnemy", "fields": {"EnemiesForSpwan": ["Grunt"],
          "CareerMode": [{"enemyNum": [0], "totalEnemies": 0}], "maxEnemies": 1000, "radius": 25}}],
      "children": [{"name": "HitBox", "tag": "HitBox", "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}}]}]})";
    if (ground) {
        objects += R"(, {"name": "Ground", "components": [
            {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [60, 1, 60]}},
            {"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [60, 1, 60]}}]})";
        int placed = 0;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 8 && placed < 50; ++j, ++placed) {
                const float x = -24.0f + 8.0f * static_cast<float>(i);
                const float z = j < 7 ? -24.0f + 8.0f * static_cast<float>(j) : 28.0f;
                objects += R"(, {"name": "Grunt)" + std::to_string(placed) +
                           R"(", "tag": "Enemy", "position": [)" + number(x) + ", 0, " + number(z) +
                           R"(], "components": [
                    {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 1, 0]}}]})";
            }
    }
    return R"({"objects": [)" + objects + "]}";
}

void failedAttempts(benchmark::State& state, bool ground) {
    platform::log::setVerbose(false);
    bench_support::BenchEngine engine;
    testing_support::writeFile(engine.contentDir() / "templates" / "Grunt.json",
                               R"({"object": {"name": "Grunt", "tag": "Enemy"}})");
    testing_support::writeFile(engine.contentDir() / "scenes" / "Field.json", field(ground));
    Preferences::Instance().SetLevelMission(1);
    engine->loadSceneNow("Field");
    engine->frame(0.02); // the colliders and the mesh are in place
    FindclosestEnemy& spawner = *engine->findPath("/Player")->getComponent<FindclosestEnemy>();
    const platform::TemplateRef grunt{"Grunt"};
    for (auto _ : state)
        if (spawner.trySpawn(grunt)) throw std::logic_error("the spawner found a free point");
}

void BM_SpawnAttemptWithoutMesh(benchmark::State& state) {
    failedAttempts(state, false);
}
BENCHMARK(BM_SpawnAttemptWithoutMesh);

void BM_SpawnAttemptNearFiftyOpponents(benchmark::State& state) {
    failedAttempts(state, true);
}
BENCHMARK(BM_SpawnAttemptNearFiftyOpponents);

} // namespace
