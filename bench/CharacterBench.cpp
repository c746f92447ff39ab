// What walking characters cost per physics step: the avatar's three forms (robot and deer on character
// controllers, a car body) and 50 more character controllers running about a city block of box colliders
// with kerbs to step up, ramps and walls to slide along.
#include "BenchEngine.h"
#include "app/StandardServices.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

void box(platform::Engine& engine, glm::vec3 position, glm::vec3 size, float rollDegrees = 0) {
    platform::SceneObject& o = engine.createObject("Block");
    o.setPosition(position);
    o.setRotation(glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)));
    o.addComponent<platform::BoxCollider>().setSize(size);
}

// A block of 6 x 6 buildings 10 m wide on 16 m centres, each on a kerb 0.2 high, with a ramp beside every
// other one and a ground floor around it all: about a hundred colliders.
void cityBlock(platform::Engine& engine) {
    box(engine, {0, -0.5f, 0}, {120, 1, 120});
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z) {
            const glm::vec3 c(static_cast<float>(x) * 16 - 40, 0, static_cast<float>(z) * 16 - 40);
            box(engine, c + glm::vec3(0, 0.1f, 0), {12, 0.2f, 12});
            box(engine, c + glm::vec3(0, 6, 0), {10, 12, 10});
            if ((x + z) % 2 == 0) box(engine, c + glm::vec3(7.5f, 0.2f, 0), {4, 0.4f, 3}, 20);
        }
}

platform::ThirdPersonController& walker(platform::Engine& engine, glm::vec3 at) {
    platform::SceneObject& o = engine.createObject("Walker");
    o.setPosition(at);
    auto& capsule = o.addComponent<platform::CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 0.9f, 0});
    o.addComponent<platform::RigidBody>().setKinematic(true);
    auto& controller = o.addComponent<platform::ThirdPersonController>();
    controller.cameraRelative = false;
    return controller;
}

void BM_StepThreeFormsAndFiftyWalkersInACityBlock(benchmark::State& state) {
    bench_support::BenchEngine engine({"input.json"}, true);
    cityBlock(*engine);
    std::vector<platform::ThirdPersonController*> walkers;
    // The robot and the deer of the avatar, on the street in front of the first row.
    walkers.push_back(&walker(*engine, {-48, 0, -48}));
    walkers.push_back(&walker(*engine, {-48, 0, -46}));
    platform::SceneObject& car = (*engine).createObject("Car");
    car.setPosition({-46, 1, -48});
    car.addComponent<platform::BoxCollider>().setSize({2, 1.4f, 4.5f});
    car.addComponent<platform::RigidBody>().setMass(1200);
    // Fifty more on the streets between the buildings.
    for (int i = 0; i < 50; ++i)
        walkers.push_back(&walker(
            *engine, {static_cast<float>(i % 10) * 16 - 48, 0.5f, static_cast<float>(i / 10) * 16 - 48}));
    for (std::size_t i = 0; i < walkers.size(); ++i)
        walkers[i]->acceptsInput = i < 2;
    (*engine).frame(0.02);

    int step = 0;
    for (auto _ : state) {
        // Every second each walker picks a new way (some sprint, some jump), so they meet kerbs, ramps and
        // walls at every angle rather than settling against one.
        if (step % 50 == 0) {
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                const float a = static_cast<float>(i) * 2.4f + static_cast<float>(step) * 0.013f;
                walkers[i]->setMoveInput({std::cos(a), std::sin(a)});
                walkers[i]->setSprint(i % 3 == 0);
                if (i % 5 == 0) walkers[i]->requestJump();
            }
        }
        ++step;
        (*engine).frame(0.02); // one physics step
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(walkers.size()));
}
BENCHMARK(BM_StepThreeFormsAndFiftyWalkersInACityBlock)->Unit(benchmark::kMicrosecond);

} // namespace
