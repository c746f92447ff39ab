// What a car costs: one vehicle controller's physics step alone (four wheel rays, the suspension and tyre
// forces) on a street of a static city, and whole frames with several cars driving circles there.
#include "BenchEngine.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

void staticBox(platform::Engine& engine, glm::vec3 position, glm::vec3 size) {
    platform::SceneObject& o = engine.createObject("Static");
    o.setPosition(position);
    o.addComponent<platform::BoxCollider>().setSize(size);
}

// A floor and a 40 x 40 grid of buildings with 60 m wide squares between them, where the cars drive.
void fillCity(platform::Engine& engine) {
    staticBox(engine, {0, -0.5f, 0}, {2000, 1, 2000});
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z)
            staticBox(engine, {static_cast<float>(x) * 70 - 1365, 5, static_cast<float>(z) * 70 - 1365},
                      {10, 10, 10});
}

platform::VehicleController& addCar(platform::Engine& engine, glm::vec3 at) {
    platform::SceneObject& car = engine.createObject("Car");
    car.setPosition(at);
    car.addComponent<platform::BoxCollider>().setSize({1.8f, 0.8f, 4.2f});
    car.addComponent<platform::RigidBody>().setMass(1200);
    return car.addComponent<platform::VehicleController>();
}

void BM_VehicleControllerStep(benchmark::State& state) {
    bench_support::BenchEngine engine({"input.json", "audio/car_engine_loop.wav"}, true);
    fillCity(*engine);
    platform::VehicleController& car = addCar(*engine, {0, 0.9f, 0});
    car.setDriveInput(0.3f, 1);
    for (int i = 0; i < 100; ++i)
        (*engine).frame(0.02); // settled and under way
    for (auto _ : state)
        car.onPhysicsStep();
}
BENCHMARK(BM_VehicleControllerStep)->Unit(benchmark::kMicrosecond);

// Whole frames of one physics step each, the world's step included, with N cars turning circles.
void BM_FrameWithDrivingCars(benchmark::State& state) {
    bench_support::BenchEngine engine({"input.json", "audio/car_engine_loop.wav"}, true);
    fillCity(*engine);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // In the middle of a square, slow enough to circle inside it.
        platform::VehicleController& car = addCar(
            *engine, {static_cast<float>(i % 8) * 140 - 490, 0.9f, static_cast<float>(i / 8) * 140 - 490});
        car.maxSpeed = 10;
        car.setDriveInput(0.8f, 1);
    }
    for (int i = 0; i < 100; ++i)
        (*engine).frame(0.02);
    for (auto _ : state)
        (*engine).frame(0.02);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithDrivingCars)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
