// What combat costs: whole physics steps with 500 shots in flight among 200 opponents, the pool's hand-out
// against creating and destroying the same bullet template, and a frame in which 100 explosions go off.
// The game's own weapon templates are used.
#include "BenchEngine.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/weapons/ObjectPool.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace {

// Takes the damage messages as an opponent's health would, without dying.
class BenchHealth : public platform::Component {
  public:
    int hits = 0;
    void ApplyDamage(platform::DamagePack pack) { hits += pack.Damage > 0; }
    void ReduceEnemyHealth(float) {}
};

DECLARE_COMPONENT(BenchHealth, platform::Component) {
    type.op("ApplyDamage", &BenchHealth::ApplyDamage)
        .op("ReduceEnemyHealth", &BenchHealth::ReduceEnemyHealth);
}

const glm::quat ahead(1, 0, 0, 0);

const std::initializer_list<std::string> weaponContent = {
    "templates/PlayerBullet2.json", "templates/HitSparks.json", "templates/ExplosionDamage.json",
    "audio/hit.wav", "audio/explosion_small.wav"};

platform::ObjectPool& addPool(platform::Engine& engine) {
    platform::ObjectPool& pool = engine.createObject("Pool").addComponent<platform::ObjectPool>();
    engine.frame(0.02);
    return pool;
}

// 200 opponents on a 20 x 10 grid, 10 m apart, in front of z = 0; every fourth one a loose crate body.
void addOpponents(platform::Engine& engine) {
    engine.createObject("Floor").addComponent<platform::BoxCollider>().setSize({400, 1, 400});
    engine.findPath("/Floor")->setPosition({0, -0.5f, 50});
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 10; ++z) {
            platform::SceneObject& o = engine.createObject("Enemy");
            o.setTag("Enemy");
            o.setPosition({static_cast<float>(x) * 10 - 95, 1, static_cast<float>(z) * 10 + 10});
            o.addComponent<platform::BoxCollider>().setSize({1, 2, 1});
            o.addComponent<BenchHealth>();
            if ((x + z) % 4 == 0) o.addComponent<platform::RigidBody>().setMass(50);
        }
}

int inFlight(const platform::ObjectPool& pool) {
    return pool.created() - pool.available();
}

void BM_ShotsInFlightPerPhysicsStep(benchmark::State& state) {
    bench_support::BenchEngine engine(weaponContent, true);
    platform::ObjectPool& pool = addPool(*engine);
    addOpponents(*engine);
    platform::RandomGenerator& random = engine->random();
    const auto topUp = [&] {
        // From a line behind the grid, toward it and a little to the side: many strike, the rest expire.
        while (inFlight(pool) < 500) {
            const glm::vec3 from{random.range(-100.0f, 100.0f), 1.0f, random.range(-20.0f, 0.0f)};
            const glm::quat aim =
                glm::angleAxis(glm::radians(random.range(-20.0f, 20.0f)), glm::vec3(0, 1, 0));
            pool.spawn({"PlayerBullet2"}, from, aim);
        }
    };
    for (int i = 0; i < 100; ++i) {
        topUp();
        engine->frame(0.02);
    }
    for (auto _ : state) {
        topUp();
        engine->frame(0.02);
    }
    int hits = 0;
    for (platform::SceneObject* o : engine->findAllWithTag("Enemy"))
        hits += o->getComponent<BenchHealth>()->hits;
    state.counters["shots"] = inFlight(pool);
    state.counters["hitsPerStep"] = static_cast<double>(hits) / static_cast<double>(state.iterations() + 100);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ShotsInFlightPerPhysicsStep)->Unit(benchmark::kMicrosecond);

// 100 bullets out and back each frame: through the warm pool, or created and destroyed.
void BM_PoolHandOut(benchmark::State& state) {
    bench_support::BenchEngine engine(weaponContent, true);
    platform::ObjectPool& pool = addPool(*engine);
    std::vector<platform::SceneObject*> out;
    const auto round = [&] {
        out.clear();
        for (int i = 0; i < 100; ++i)
            out.push_back(pool.spawn({"PlayerBullet2"}, {0, 1, static_cast<float>(i)}, ahead));
        for (platform::SceneObject* o : out)
            pool.giveBack(*o);
        engine->frame(0.02);
    };
    round();
    for (auto _ : state)
        round();
    state.counters["created"] = pool.created();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PoolHandOut)->Unit(benchmark::kMicrosecond);

void BM_PlainCreateAndDestroy(benchmark::State& state) {
    bench_support::BenchEngine engine(weaponContent, true);
    std::vector<platform::SceneObject*> out;
    const auto round = [&] {
        out.clear();
        for (int i = 0; i < 100; ++i)
            out.push_back(engine->instantiate({"PlayerBullet2"}, {0, 1, static_cast<float>(i)}, ahead));
        for (platform::SceneObject* o : out)
            engine->destroy(*o);
        engine->frame(0.02);
    };
    round();
    for (auto _ : state)
        round();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlainCreateAndDestroy)->Unit(benchmark::kMicrosecond);

// One frame in which 100 damaging explosions (the pooled effect, particles and sound included) go off
// among the 200 opponents, each reaching several of them and pushing the crates.
void BM_HundredExplosionsInOneFrame(benchmark::State& state) {
    bench_support::BenchEngine engine(weaponContent, true);
    platform::ObjectPool& pool = addPool(*engine);
    addOpponents(*engine);
    platform::RandomGenerator& random = engine->random();
    const auto frame = [&] {
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 at{random.range(-95.0f, 95.0f), 1.0f, random.range(10.0f, 100.0f)};
            pool.spawn({"ExplosionDamage"}, at, ahead, 0.01);
        }
        engine->frame(0.02);
    };
    frame();
    frame();
    for (auto _ : state)
        frame();
    state.counters["created"] = pool.created();
}
BENCHMARK(BM_HundredExplosionsInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
