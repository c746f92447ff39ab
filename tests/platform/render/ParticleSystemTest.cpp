// Particles are game state: they are emitted, move and die in game time in a headless run just as on screen.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/render/FrameView.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace {

using platform::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    ParticleSystem& load(const std::string& fields, bool active = true) {
        scene("Fx", R"({"objects": [
          {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Fx", "position": [0, 2, 0], "active": )" +
                        std::string(active ? "true" : "false") +
                        R"(, "components": [{"type": "ParticleSystem", "fields": )" + fields + R"(}]}
        ]})");
        start().loadSceneNow("Fx");
        return *engine().findPath("/Fx")->getComponent<ParticleSystem>();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateOverGameTimeAndStopsEmittingWhenStopped) {
    ParticleSystem& fx = load(R"({"emission": 20, "lifetime": 1, "startSpeed": 2, "spread": 0})");
    EXPECT_TRUE(fx.playing());
    seconds(1);
    EXPECT_NEAR(fx.particleCount(), 20, 1);
    // Straight up at 2 m/s: the oldest, out since the third frame, is nearly two metres above the emitter.
    float highest = 0;
    for (const auto& p : fx.particles())
        highest = std::max(highest, p.position.y);
    EXPECT_NEAR(highest, 3.9f, 0.1f);

    fx.stop();
    EXPECT_FALSE(fx.playing());
    seconds(0.5);
    EXPECT_NEAR(fx.particleCount(), 10, 1); // the first half have lived their second
    seconds(1.1);
    EXPECT_EQ(fx.particleCount(), 0);

    fx.play();
    seconds(0.5);
    EXPECT_NEAR(fx.particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, AStoppedClockFreezesParticlesWhereTheyAre) {
    ParticleSystem& fx = load(R"({"emission": 30, "lifetime": 5, "startSpeed": 1})");
    seconds(0.5);
    const auto before = fx.particles();
    engine().clock().setScale(0);
    seconds(1);
    ASSERT_EQ(fx.particleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(fx.particles()[i].position, before[i].position);
}

TEST_F(ParticleSystemTest, ABurstOnceRunStopsAfterItsDurationAndNeverExceedsItsCap) {
    ParticleSystem& fx = load(
        R"({"emission": 100, "lifetime": 10, "looping": false, "duration": 0.5, "burst": 15, "maxParticles": 40})");
    EXPECT_EQ(fx.particleCount(), 15); // the burst comes at once, when it starts playing
    seconds(0.25);
    EXPECT_EQ(fx.particleCount(), 40);
    EXPECT_TRUE(fx.playing());
    seconds(0.3);
    EXPECT_FALSE(fx.playing());
    EXPECT_EQ(fx.particleCount(), 40);
}

TEST_F(ParticleSystemTest, HidingClearsItAndShowingStartsItAgain) {
    ParticleSystem& fx =
        load(R"({"emission": 10, "lifetime": 5, "startColor": [1, 0.5, 0, 1], "startSize": 0.3})", false);
    seconds(1);
    EXPECT_EQ(fx.particleCount(), 0); // hidden from the start: nothing runs
    platform::SceneObject* object = engine().findPath("/Fx");
    object->setActive(true);
    seconds(1);
    EXPECT_NEAR(fx.particleCount(), 10, 1);

    // Drawn as camera-facing particles in its colour, fading with age.
    platform::FrameView view;
    platform::RenderWorld::current().collect(1.0f, view);
    ASSERT_EQ(view.particles.size(), 1u);
    ASSERT_EQ(view.particles[0].particles.size(), static_cast<std::size_t>(fx.particleCount()));
    float faintest = 1;
    for (const auto& p : view.particles[0].particles) {
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
        faintest = std::min(faintest, p.color.a);
    }
    EXPECT_LT(faintest, 0.9f);

    object->setActive(false);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.playing());
    object->setActive(true);
    EXPECT_TRUE(fx.playing());
}

} // namespace
