// What our physics layer adds over Bullet alone: the same 500-body pile built once through scene objects,
// colliders and rigid bodies and stepped by the engine, and once straight in a btDiscreteDynamicsWorld.
// Run the pair interleaved and compare medians:
//   stagshift_bench --benchmark_filter=Pile --benchmark_enable_random_interleaving=true
//                   --benchmark_repetitions=10
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int bodyCount = 500;
constexpr int resetEvery = 150; // 3 s: falling, landing and piling, never a sleeping heap
constexpr float step = 0.02f;
constexpr float angularDrag = 0.05f; // a rigid body's default

// The same world both ways: a 60 x 1 x 60 floor, then unit boxes and balls of diameter 1 (mass 1) in a
// 10 x 10 x 5 block, alternating ball, box.
glm::vec3 startOf(int i) {
    return {static_cast<float>(i % 10) * 1.3f - 6, 2 + static_cast<float>(i / 100) * 1.3f,
            static_cast<float>((i / 10) % 10) * 1.3f - 6};
}
bool isBox(int i) {
    return i % 2 != 0;
}

struct BenchFolder : testing_support::TempFolder {
    BenchFolder() : TempFolder("stagshift-bare-bullet-bench") {}
};

void BM_PileThroughOurLayer(benchmark::State& state) {
    BenchFolder content, data;
    fs::create_directories(content.path() / "scenes");
    std::ofstream(content.path() / "scenes" / "Empty.json") << R"({"objects": []})";
    platform::EngineOptions options;
    options.contentDir = content.path();
    options.dataDir = data.path();
    app::addStandardServices(options);
    auto engine = std::make_unique<platform::Engine>(options);
    engine->loadSceneNow("Empty");

    platform::SceneObject& floor = engine->createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<platform::BoxCollider>().setSize({60, 1, 60});
    std::vector<platform::SceneObject*> bodies;
    for (int i = 0; i < bodyCount; ++i) {
        platform::SceneObject& o = engine->createObject("Body");
        o.setPosition(startOf(i));
        if (isBox(i))
            o.addComponent<platform::BoxCollider>();
        else
            o.addComponent<platform::SphereCollider>();
        o.addComponent<platform::RigidBody>();
        bodies.push_back(&o);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % resetEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < bodyCount; ++i) {
                bodies[static_cast<std::size_t>(i)]->setPosition(startOf(i));
                auto* body = bodies[static_cast<std::size_t>(i)]->getComponent<platform::RigidBody>();
                body->setVelocity({0, 0, 0});
                body->setAngularVelocity({0, 0, 0});
            }
            state.ResumeTiming();
        }
        engine->frame(step); // exactly one physics step
    }
    state.SetItemsProcessed(state.iterations() * bodyCount);
    engine.reset(); // before its folders go
}
BENCHMARK(BM_PileThroughOurLayer)->Unit(benchmark::kMillisecond);

// Bullet as one would use it directly: rigid bodies with motion states, the floor a mass-0 body.
void BM_PileInBareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    btBoxShape floorShape(btVector3(30, 0.5f, 30));
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ballShape(0.5f);
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> rigidBodies;
    auto add = [&](btCollisionShape& shape, btScalar mass, glm::vec3 at) -> btRigidBody& {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), &shape, inertia);
        info.m_angularDamping = mass > 0 ? angularDrag / (1 + angularDrag) : 0;
        rigidBodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *rigidBodies.back();
        if (mass > 0) {
            // The same guard against tunnelling our layer gives small bodies.
            body.setCcdMotionThreshold(0.25f);
            body.setCcdSweptSphereRadius(0.2f);
        }
        world.addRigidBody(&body);
        return body;
    };
    add(floorShape, 0, {0, -0.5f, 0});
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < bodyCount; ++i)
        bodies.push_back(
            &add(isBox(i) ? static_cast<btCollisionShape&>(boxShape) : ballShape, 1, startOf(i)));

    int steps = 0;
    for (auto _ : state) {
        if (++steps % resetEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < bodyCount; ++i) {
                btRigidBody& body = *bodies[static_cast<std::size_t>(i)];
                const glm::vec3 at = startOf(i);
                const btTransform placement(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
                body.setWorldTransform(placement);
                body.setInterpolationWorldTransform(placement);
                body.getMotionState()->setWorldTransform(placement);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.activate(true);
            }
            state.ResumeTiming();
        }
        world.stepSimulation(step, 0);
    }
    state.SetItemsProcessed(state.iterations() * bodyCount);
    for (auto& body : rigidBodies)
        world.removeRigidBody(body.get());
}
BENCHMARK(BM_PileInBareBullet)->Unit(benchmark::kMillisecond);

} // namespace
