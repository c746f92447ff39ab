// What physics costs per step: 500 dynamic bodies falling into a pile, and a few bodies in a large static
// city; and a ray across that city.
#include "BenchEngine.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

platform::SceneObject& staticBox(platform::Engine& engine, glm::vec3 position, glm::vec3 size) {
    platform::SceneObject& o = engine.createObject("Static");
    o.setPosition(position);
    o.addComponent<platform::BoxCollider>().setSize(size);
    return o;
}

// 500 bodies, half boxes and half balls, dropped in a 10 x 10 x 5 block onto a floor; every 150 steps (3 s)
// they are put back, so the measure covers falling, landing and piling rather than sleeping.
void BM_Step500DynamicBodies(benchmark::State& state) {
    bench_support::BenchEngine engine({}, true);
    staticBox(*engine, {0, -0.5f, 0}, {60, 1, 60});
    std::vector<platform::SceneObject*> bodies;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < 500; ++i) {
        platform::SceneObject& o = (*engine).createObject("Body");
        const glm::vec3 start(static_cast<float>(i % 10) * 1.3f - 6, 2 + static_cast<float>(i / 100) * 1.3f,
                              static_cast<float>((i / 10) % 10) * 1.3f - 6);
        o.setPosition(start);
        if (i % 2)
            o.addComponent<platform::BoxCollider>();
        else
            o.addComponent<platform::SphereCollider>();
        o.addComponent<platform::RigidBody>();
        bodies.push_back(&o);
        starts.push_back(start);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 150 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->setPosition(starts[i]);
                bodies[i]->getComponent<platform::RigidBody>()->setVelocity({0, 0, 0});
            }
            state.ResumeTiming();
        }
        (*engine).frame(0.02); // one physics step
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Step500DynamicBodies)->Unit(benchmark::kMillisecond);

// A 70 x 70 grid of static buildings (4900 colliders) with 20 balls rolling between them.
void fillCity(platform::Engine& engine) {
    staticBox(engine, {0, -0.5f, 0}, {500, 1, 500});
    for (int x = 0; x < 70; ++x)
        for (int z = 0; z < 70; ++z)
            staticBox(engine, {static_cast<float>(x) * 6 - 210, 5, static_cast<float>(z) * 6 - 210},
                      {4, 10, 4});
}

void BM_StepInAStaticCity(benchmark::State& state) {
    bench_support::BenchEngine engine({}, true);
    fillCity(*engine);
    for (int i = 0; i < 20; ++i) {
        platform::SceneObject& o = (*engine).createObject("Ball");
        o.setPosition({static_cast<float>(i) * 6 - 207, 0.5f, -207});
        o.addComponent<platform::SphereCollider>();
        o.addComponent<platform::RigidBody>().setVelocity({0, 0, 8});
    }
    (*engine).frame(0.02);
    for (auto _ : state)
        (*engine).frame(0.02);
}
BENCHMARK(BM_StepInAStaticCity)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTheCity(benchmark::State& state) {
    bench_support::BenchEngine engine({}, true);
    fillCity(*engine);
    (*engine).frame(0.02);
    float z = -207;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Physics::raycastAll({-215, 2, z}, {1, 0, 0}, 500));
        z = z > 200 ? -207 : z + 0.7f;
    }
}
BENCHMARK(BM_RaycastAcrossTheCity)->Unit(benchmark::kMicrosecond);

} // namespace
