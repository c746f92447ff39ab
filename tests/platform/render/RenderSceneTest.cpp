// What the renderer would draw, worked out headless: components from content, material sets replaced at run
// time, which objects are drawn, the main camera, lights and sky.
#include "../core/EngineFixture.h"

#include "app/Console.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FrameView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sky.h"

#include <glm/geometric.hpp>

namespace {

using platform::Color;
using platform::FrameView;
using platform::Material;

// Works out what would be drawn from a small scene and compares it with expected values. SetUp()
// describes the Yard scene, startYard() loads it and runs one frame, and collect() fills a new
// FrameView from the current RenderWorld, in which drawnAt() finds an item by its place. Tests
// change components directly or through console() and must collect again before checking, because
// a view already filled does not follow the scene. The camera test loads a scene of its own
// instead of Yard.
class RenderSceneTest : public testing_support::EngineTest {
  protected:
    // Starts nothing: a test calls startYard() when it wants this scene. Hidden, Off and Behind
    // each have one reason not to be drawn, and the renderers stand at different positions because
    // drawnAt() tells them apart by position alone.
    void SetUp() override {
        EngineTest::SetUp();
        scene("Yard", R"({"objects": [
          {"name": "Eye", "position": [0, 1, -10], "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
          {"name": "Sun", "rotation": [90, 0, 0],
           "components": [{"type": "DirectionalLight", "fields": {"intensity": 0.8, "color": "#ffffff"}}]},
          {"name": "Env", "components": [{"type": "Sky", "fields": {
             "material": {"topColor": "#204080"}, "ambientColor": [0.3, 0.3, 0.3], "fog": true, "fogStart": 20, "fogEnd": 120}}]},
          {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "fields": {"mesh": "box",
             "materials": [{"name": "Wood", "color": "#ff0000", "texture": "tracks", "mainTextureOffset": [0.5, 0]}]}}]},
          {"name": "Ball", "position": [2, 1, 0], "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere",
             "materials": [{"name": "Blue", "color": "#0000ff"}]}}]},
          {"name": "Hidden", "active": false, "position": [-2, 1, 0],
           "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
          {"name": "Off", "position": [-3, 1, 0],
           "components": [{"type": "MeshRenderer", "enabled": false, "fields": {"mesh": "box"}}]},
          {"name": "Behind", "position": [0, 1, -30], "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
          {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"startSize": 2, "emission": 0}}]}
        ]})");
    }

    platform::Engine& startYard() {
        start().loadSceneNow("Yard");
        frames(1);
        return engine();
    }

    // The aspect ratio is fixed at 16:9, so what falls inside the camera's view does not depend on
    // a real window.
    FrameView collect() {
        FrameView view;
        platform::RenderWorld::current().collect(16.0f / 9.0f, view);
        return view;
    }

    // The drawn item placed at a world position, or nullptr.
    static const platform::DrawItem* drawnAt(const FrameView& view, glm::vec3 position) {
        // Both lists are searched, so a material turning see-through does not hide its item from a
        // test. The fourth column of the world matrix holds the translation. The pointer returned
        // leads into the view's own lists, so it must not be kept once that view is assigned again
        // or destroyed.
        for (const auto* list : {&view.opaque, &view.transparent})
            for (const platform::DrawItem& item : *list)
                if (glm::length(glm::vec3(item.world[3]) - position) < 1e-4f) return &item;
        return nullptr;
    }

    std::string console(const std::string& line) {
        // Made on the first command because it needs a running engine, then kept for the rest of
        // the test. A test must therefore start its scene before calling this.
        if (!console_) console_ = std::make_unique<app::Console>(engine(), 1.0 / 60.0);
        return console_->execute(line).line();
    }

    std::unique_ptr<app::Console> console_;
};

TEST_F(RenderSceneTest, ComponentsKeepTheirContentValuesAsTheConsoleReadsThem) {
    startYard();
    // The values are read after many updates, not just after loading, so a component that
    // overwrote its content while running would be caught.
    frames(30);
    EXPECT_EQ(console("get /Crate:MeshRenderer.mesh"), "\"box\"");
    EXPECT_EQ(console("get /Crate:MeshRenderer.materials[0].name"), "\"Wood\"");
    EXPECT_EQ(console("get /Crate:MeshRenderer.materials[0].texture"), "\"tracks\"");
    EXPECT_EQ(console("get /Crate:MeshRenderer.materials[0].mainTextureOffset"), "(0.5, 0)");
    EXPECT_EQ(console("get /Crate:MeshRenderer.materials.length"), "1");
    EXPECT_EQ(console("get /Sun:DirectionalLight.intensity"), "0.8");
    EXPECT_EQ(console("get /Eye:Camera.fieldOfView"), "50");
    EXPECT_EQ(console("get /Env:Sky.fogEnd"), "120");
    EXPECT_EQ(console("get /Sparks:ParticleSystem.startSize"), "2");
    EXPECT_EQ(console("get /Sparks:ParticleSystem.playing"), "true");
    // playing can be read, as the line before shows, but a write is refused with an error and not
    // silently ignored.
    EXPECT_EQ(console("set /Sparks:ParticleSystem.playing false"),
              "error: /Sparks:ParticleSystem.playing cannot be set");
    EXPECT_EQ(console("set /Sun:DirectionalLight.intensity 0.1"), "ok");
    // This form names a component type and no object. Yard has a single DirectionalLight, so the
    // reply must be the 0.1 just set by path.
    EXPECT_EQ(console("get @DirectionalLight.intensity"), "0.1");
}

TEST_F(RenderSceneTest, AMaterialSetReplacedAtRunTimeRepaintsThatRendererOnly) {
    startYard();
    auto& crate = *engine().findPath("/Crate")->getComponent<platform::MeshRenderer>();
    // The whole set is replaced, so Wood's offset of (0.5, 0) goes with it. The last two pairs are
    // the texture offset and scale, which reach the draw item as uvOffset and uvScale.
    crate.setMaterials({Material{"Moss", Color{0, 1, 0, 1}, "", {0, 0}, {2, 2}}});
    FrameView view = collect();
    ASSERT_NE(drawnAt(view, {0, 1, 0}), nullptr);
    EXPECT_EQ(drawnAt(view, {0, 1, 0})->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(drawnAt(view, {0, 1, 0})->uvScale, glm::vec2(2, 2));

    // The console copies one renderer's set onto another; the copy is the ball's own from then on.
    EXPECT_EQ(console("set /Ball:MeshRenderer.materials /Crate:MeshRenderer.materials"), "ok");
    EXPECT_EQ(console("set /Ball:MeshRenderer.materials[0].mainTextureOffset (0.25, 0)"), "ok");
    EXPECT_EQ(console("get /Ball:MeshRenderer.materials[0].name"), "\"Moss\"");
    EXPECT_EQ(console("get /Crate:MeshRenderer.materials[0].mainTextureOffset"), "(0, 0)");
    view = collect();
    ASSERT_NE(drawnAt(view, {2, 1, 0}), nullptr);
    EXPECT_EQ(drawnAt(view, {2, 1, 0})->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(drawnAt(view, {2, 1, 0})->uvOffset, glm::vec2(0.25f, 0));
    EXPECT_EQ(drawnAt(view, {0, 1, 0})->uvOffset, glm::vec2(0, 0));

    // A scroller moving the first material's offset, as tank tracks do, shows in the next frame drawn.
    crate.material().mainTextureOffset.x = 1.5f;
    // No frame runs between the change and this call, so the offset has to be read from the
    // material while collecting.
    view = collect();
    ASSERT_NE(drawnAt(view, {0, 1, 0}), nullptr);
    // The offset arrives as 1.5 and is not wrapped to 0.5.
    EXPECT_EQ(drawnAt(view, {0, 1, 0})->uvOffset, glm::vec2(1.5f, 0));

    EXPECT_THAT(console("set /Ball:MeshRenderer.materials[0].color 3"),
                ::testing::StartsWith("error: expected a colour"));
}

TEST_F(RenderSceneTest, OnlyEnabledRenderersOnShownObjectsInFrontOfTheCameraAreDrawn) {
    startYard();
    FrameView view = collect();
    EXPECT_EQ(view.opaque.size(), 2u); // the crate and the ball; not hidden, disabled or behind the camera
    // The eye stands at z = -10 and looks towards +z, so a box at z = -30 is 20 units behind it.
    EXPECT_EQ(drawnAt(view, {0, 1, -30}), nullptr);

    engine().findPath("/Hidden")->setActive(true);
    engine().findPath("/Off")->getComponent<platform::MeshRenderer>()->setEnabled(true);
    engine().findPath("/Crate")->setActive(false);
    view = collect();
    // Two were drawn before; Hidden and Off join and Crate leaves, which makes three.
    EXPECT_EQ(view.opaque.size(), 3u);
    EXPECT_NE(drawnAt(view, {-2, 1, 0}), nullptr);
    EXPECT_NE(drawnAt(view, {-3, 1, 0}), nullptr);
    EXPECT_EQ(drawnAt(view, {0, 1, 0}), nullptr);

    engine().destroy(*engine().findPath("/Ball"));
    // The destroyed object gets a frame to go before the view is collected again.
    frames(1);
    view = collect();
    EXPECT_EQ(drawnAt(view, {2, 1, 0}), nullptr);

    // Renderers without materials wear plain white.
    ASSERT_NE(drawnAt(view, {-2, 1, 0}), nullptr);
    EXPECT_EQ(drawnAt(view, {-2, 1, 0})->color, (Color{1, 1, 1, 1}));
}

TEST_F(RenderSceneTest, SeeThroughMaterialsAreDrawnFarToNearAfterTheSolidOnes) {
    startYard();
    for (const char* path : {"/Crate", "/Ball"}) {
        auto* r = engine().findPath(path)->getComponent<platform::MeshRenderer>();
        // Alpha below 1 is what moves an item from the opaque list to the transparent one; nothing
        // else about the material changes.
        r->material().color.a = 0.5f;
    }
    const FrameView view = collect();
    EXPECT_TRUE(view.opaque.empty());
    ASSERT_EQ(view.transparent.size(), 2u);
    // In a straight line from the eye Ball is about 10.2 away and Crate 10, but along the view
    // axis both are 10. Allowing equality accepts either way of measuring.
    EXPECT_GE(view.transparent[0].distance, view.transparent[1].distance);
}

TEST_F(RenderSceneTest, TheMainCameraIsTheDeepestThenTheLastEnabled) {
    scene("Cams", R"({"objects": [
      {"name": "A", "components": [{"type": "Camera"}]},
      {"name": "B", "components": [{"type": "Camera"}]},
      {"name": "Low", "active": false, "components": [{"type": "Camera", "fields": {"depth": -1}}]}
    ]})");
    start().loadSceneNow("Cams");
    auto cam = [&](const char* path) { return engine().findPath(path)->getComponent<platform::Camera>(); };
    // A and B have the same depth, so the tie goes to B, enabled later. Low is hidden and does not
    // count.
    EXPECT_EQ(platform::Camera::main(), cam("/B"));
    engine().findPath("/B")->setActive(false);
    EXPECT_EQ(platform::Camera::main(), cam("/A"));
    engine().findPath("/B")->setActive(true); // a cut-scene camera shown takes the view
    EXPECT_EQ(platform::Camera::main(), cam("/B"));
    engine().findPath("/Low")->setActive(true);
    // Low is now the last enabled, yet its depth of -1 is below B's, so depth is compared before
    // recency.
    EXPECT_EQ(platform::Camera::main(), cam("/B"));
    // Only the field changes and nothing is enabled again, so main() must look at the current
    // depths when asked.
    cam("/A")->depth = 5;
    EXPECT_EQ(platform::Camera::main(), cam("/A"));

    for (const char* path : {"/A", "/B", "/Low"})
        engine().findPath(path)->setActive(false);
    // With every camera hidden there is no fallback: main() returns null, and a view can still be
    // collected without one.
    EXPECT_EQ(platform::Camera::main(), nullptr);
    EXPECT_FALSE(collect().hasCamera);
    EXPECT_TRUE(collect().opaque.empty());
}

TEST_F(RenderSceneTest, NightTurnsTheSkyAndTheSunDown) {
    startYard();
    FrameView view = collect();
    // Each pair of hex digits is one channel divided by 255, so 0x20 gives 32 / 255, about 0.125.
    // Six digits leave alpha at 1.
    EXPECT_EQ(view.sky.top, (Color{0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 1}));
    EXPECT_TRUE(view.sky.fog);
    ASSERT_EQ(view.lights.size(), 1u);
    // The light's colour in the view is already multiplied by its intensity: white 1 times 0.8.
    EXPECT_NEAR(view.lights[0].color.r, 0.8f, 1e-5f);
    EXPECT_NEAR(view.lights[0].direction.y, -1.0f, 1e-5f); // pitched 90 degrees: shining straight down

    auto* sky = platform::Sky::current();
    ASSERT_NE(sky, nullptr);
    // The first colour is the top of the sky, the one checked below.
    sky->material = platform::SkyMaterial{{0, 0, 0.05f, 1}, {0.05f, 0.05f, 0.1f, 1}, {0, 0, 0, 1}};
    sky->ambientColor = Color{0, 0, 0, 1};
    engine().findPath("/Sun")->getComponent<platform::DirectionalLight>()->intensity = 0.1f;
    view = collect();
    EXPECT_EQ(view.sky.top, (Color{0, 0, 0.05f, 1}));
    EXPECT_EQ(view.sky.ambient, (Color{0, 0, 0, 1}));
    EXPECT_NEAR(view.lights[0].color.r, 0.1f, 1e-5f);

    // Without a sky the scene still has a day sky and some ambient light.
    engine().findPath("/Env")->setActive(false);
    EXPECT_EQ(platform::Sky::current(), nullptr);
    // With Env hidden the view falls back to the defaults of SkyView, not to the night colours set
    // above.
    EXPECT_EQ(collect().sky.top, platform::SkyView{}.top);
}

TEST_F(RenderSceneTest, StreetLampsLightOnlyTheDarkAndOnlyTheEightNearestTheEye) {
    startYard();
    // Twelve lamps in a row away from the eye (at z = -10), and one that shines by day too.
    for (int k = 0; k < 12; ++k) {
        platform::SceneObject& lamp = engine().createObject("Lamp" + std::to_string(k));
        // The lamps stand at z = -5, 5, 15 and so on up to 105, so a higher k is always farther
        // from the eye.
        lamp.setPosition({0, 5, -5.0f + 10.0f * static_cast<float>(k)});
        lamp.addComponent<platform::PointLight>().range = 10;
    }
    platform::SceneObject& shopSign = engine().createObject("ShopSign");
    shopSign.setPosition({0, 3, 200});
    auto& sign = shopSign.addComponent<platform::PointLight>();
    // The lamps keep the default and shine only in the dark; the sign opts out of that. Its
    // intensity of 2 must come through as a colour channel of 2, not cut off at 1.
    sign.darkOnly = false;
    sign.intensity = 2;
    FrameView view = collect();
    ASSERT_EQ(view.pointLights.size(), 1u) << "by day only the light that always shines";
    EXPECT_NEAR(view.pointLights[0].position.z, 200, 1e-4f);
    EXPECT_NEAR(view.pointLights[0].color.r, 2.0f, 1e-5f);

    // Black ambient light is what counts as dark here; the sun is left as it was.
    platform::Sky::current()->ambientColor = Color{0, 0, 0, 1};
    view = collect();
    // Thirteen lights now compete for eight places. The eight nearest lamps end at k = 7, where z
    // = -5 + 70 = 65, and the ninth is at 75, so a limit of 70 separates them. The sign at 200
    // loses its place too, although it shines by day.
    ASSERT_EQ(view.pointLights.size(), FrameView::maxPointLights);
    for (const platform::PointLightView& l : view.pointLights)
        EXPECT_LT(l.position.z, 70) << "a far lamp is left out while nearer ones shine";
    EXPECT_NEAR(view.pointLights[0].position.z, -5, 1e-4f) << "the nearest first";
}

} // namespace
