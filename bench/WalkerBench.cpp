// What walking shooters cost: a headless frame with 25 to 200 of them around an avatar form that keeps
// moving, each chasing it on the navigation mesh, standing to fire bursts of pooled bullets and recoiling.
#include "BenchEngine.h"

#include "opponents/EnemyRobotShooter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr double frameTime = 1.0 / 60.0;

std::string walkerField(int walkers) {
    std::string objects = R"({"name": "Pool", "components": [{"type": "ObjectPool"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [300, 1, 300]}},
            {"type": "NavigationSurface", "fields": {"size": [300, 1, 300]}}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}],
         "children": [{"name": "HitBox"}, {"name": "Foot"}, {"name": "SpawnPos"}, {"name": "KickEffect"},
                      {"name": "Voltage", "position": [0, 1, 0]}]})";
    // A ring inside their 40-unit detection spheres, some beyond 30 (they run) and some within (they shoot).
    for (int i = 0; i < walkers; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(walkers);
        const float radius = 26.0f + static_cast<float>(i % 5) * 3.0f;
        objects += R"(, {"name": "Walker)" + std::to_string(i) +
                   R"(", "template": "EnemyWalker", "position": [)" +
                   std::to_string(radius * std::cos(angle)) + ", 0, " +
                   std::to_string(radius * std::sin(angle)) + "]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

void BM_WalkersChasingAndFiring(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    platform::log::setVerbose(false);
    bench_support::BenchEngine engine;
    const std::filesystem::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
    for (const char* folder : {"templates", "models", "animations", "audio", "sprites"})
        std::filesystem::create_directory_symlink(source / folder, engine.contentDir() / folder);
    testing_support::writeFile(engine.contentDir() / "scenes" / "Field.json", walkerField(walkers));
    engine->loadSceneNow("Field");
    platform::SceneObject& avatar = *engine->findPath("/Player");
    double t = 0;
    // The form circles slowly, so the walkers keep re-planning, running and stopping to fire.
    auto frame = [&] {
        t += frameTime;
        avatar.setPosition(
            {8.0f * static_cast<float>(std::cos(t * 0.3)), 0, 8.0f * static_cast<float>(std::sin(t * 0.3))});
        engine->frame(frameTime);
    };
    for (int i = 0; i < 180; ++i)
        frame();
    int attacking = 0;
    for (int i = 0; i < walkers; ++i)
        if (auto* s = engine->findPath("/Walker" + std::to_string(i))->getComponent<EnemyRobotShooter>();
            s->isTarget)
            ++attacking;
    for (auto _ : state)
        frame();
    state.counters["walkers"] = walkers;
    state.counters["attacking"] = attacking;
    platform::log::setVerbose(true);
}
BENCHMARK(BM_WalkersChasingAndFiring)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
