// What a fight costs: one frame with N chasing gunners (25, 50, 100, 200) around the avatar, each with its
// navigation agent, detection sphere, AI, animation and gun firing real bullets, headless. The avatar
// circles slowly so the gunners keep replanning, walking, stopping and firing. Against it: the same arena
// with the avatar alone, and the same fight with the gunners told their target and their detection spheres
// left at their first size, which shows what the crowd's overlapping spheres cost the physics world.
#include "app/StandardServices.h"
#include "opponents/RobotAi.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace opponents_bench {

// Takes the gunners' hits as a form's health would, without ever dying.
class BenchAvatarHealth : public platform::Component {
  public:
    int taken = 0;
    void ApplyDamagePlayer(platform::DamagePack pack) { taken += pack.Damage; }
};

DECLARE_COMPONENT(BenchAvatarHealth, platform::Component) {
    type.op("ApplyDamagePlayer", &BenchAvatarHealth::ApplyDamagePlayer);
}

namespace {

constexpr double frameTime = 1.0 / 60.0;

class Arena {
  public:
    Arena(int gunners, bool detection) {
        const std::filesystem::path source = STAGSHIFT_SOURCE_CONTENT_DIR;
        for (const char* folder : {"templates", "models", "animations", "audio"})
            std::filesystem::create_directory_symlink(source / folder, content_.path() / folder);
        std::filesystem::create_directories(content_.path() / "scenes");
        std::ofstream(content_.path() / "scenes" / "Arena.json") << R"({"objects": [
            {"name": "Ground", "components": [
              {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [300, 1, 300]}},
              {"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [300, 1, 300]}}]},
            {"name": "Avatar", "tag": "Player", "components": [
              {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2, "center": [0, 1, 0]}},
              {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
              {"type": "BenchAvatarHealth"}],
             "children": [{"name": "HitBox", "tag": "HitBox", "layer": 8, "components": [
              {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]}}]}]}]})";
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.seed = 1;
        options.headless = true;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Arena");
        avatar_ = engine_->findPath("/Avatar");
        // Two rings, 45 and 55 out, inside the detection spheres' reach: every gunner finds the avatar.
        for (int i = 0; i < gunners; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(gunners);
            const float r = i % 2 ? 55.0f : 45.0f;
            platform::SceneObject* gunner = engine_->instantiate(
                {"EnemyGunner"}, {r * std::cos(angle), 0, r * std::sin(angle)}, glm::quat(1, 0, 0, 0));
            if (!detection) {
                RobotAi* ai = gunner->getComponent<RobotAi>();
                ai->maxRadius = 0;
                ai->target = avatar_->findChild("HitBox");
            }
        }
        // Seven seconds: every gunner has noticed the avatar and walked up to its stand, where they bunch.
        for (int i = 0; i < 420; ++i)
            frame();
    }
    void frame() {
        t_ += frameTime;
        // 10 units out, once round in 20 s: slow enough for the ring to close in, fast enough to replan.
        avatar_->setPosition({10 * std::cos(t_ * 0.314), 0, 10 * std::sin(t_ * 0.314)});
        engine_->frame(frameTime);
    }
    int damageTaken() const { return avatar_->getComponent<BenchAvatarHealth>()->taken; }

  private:
    testing_support::TempFolder content_{"stagshift-bench"}, data_{"stagshift-bench-data"};
    std::unique_ptr<platform::Engine> engine_;
    platform::SceneObject* avatar_ = nullptr;
    double t_ = 0;
};

void BM_ChasingGunnersFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), state.range(1) != 0);
    const int before = arena.damageTaken();
    for (auto _ : state)
        arena.frame();
    state.counters["damage/frame"] =
        static_cast<double>(arena.damageTaken() - before) / static_cast<double>(state.iterations());
}
// Arguments: gunners, and whether they find the avatar through their detection spheres (1) or are told it
// (0).
BENCHMARK(BM_ChasingGunnersFrame)
    ->ArgsProduct({{0, 25, 50, 100, 200}, {1, 0}})
    ->ArgNames({"gunners", "detection"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace opponents_bench
