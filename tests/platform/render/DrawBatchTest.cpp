// How a frame's meshes are grouped into instanced draws, and which far meshes the fog lets the frame leave
// out, worked out headless.
#include "../core/EngineFixture.h"

#include "platform/render/DrawBatches.h"
#include "platform/render/FrameView.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::DrawBatches;
using platform::DrawItem;
using platform::Primitive;
using platform::TextureKind;

DrawItem item(Primitive mesh, TextureKind texture, float distance) {
    DrawItem d;
    d.mesh = mesh;
    d.texture = texture;
    d.distance = distance;
    return d;
}

// Boxes, spheres and planes in two patterns, mixed up and at all distances.
std::vector<DrawItem> mixedFrame() {
    std::vector<DrawItem> items;
    const Primitive meshes[] = {Primitive::Box, Primitive::Sphere, Primitive::Box, Primitive::Plane};
    const TextureKind textures[] = {TextureKind::None, TextureKind::Stripes, TextureKind::None};
    // Cycles of 4 and 3 meet in every pairing within 12 items, so three meshes and two patterns
    // give 6 kinds. As 37 shares no factor with 50, the first fifty distances are 0 to 49 in
    // jumbled order (0, 37, 24, 11 and so on), and the last ten repeat earlier ones.
    for (int i = 0; i < 60; ++i)
        items.push_back(item(meshes[i % 4], textures[i % 3], static_cast<float>((i * 37) % 50)));
    return items;
}

TEST(DrawBatchTest, OpaqueMeshesGatherIntoOneRunPerMeshAndPatternNearestFirst) {
    const std::vector<DrawItem> items = mixedFrame();
    DrawBatches batches;
    buildDrawBatches(items, false, true, batches);

    std::set<std::pair<Primitive, TextureKind>> kinds;
    for (const DrawItem& d : items)
        kinds.insert({d.mesh, d.texture});
    ASSERT_EQ(batches.runs.size(), kinds.size());
    // A sorted copy keeps the real draw order for the checks below. A missing or repeated index
    // would push the sorted list off 0, 1, 2 and so on.
    std::vector<std::uint32_t> seen(batches.order);
    std::sort(seen.begin(), seen.end());
    for (std::uint32_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(seen[i], i) << "every item is drawn exactly once";
    // A run is a range in the order list, from first to first + count - 1, and each entry there is
    // an index into the items, which are not moved themselves.
    for (const platform::DrawRun& run : batches.runs)
        for (std::uint32_t k = run.first; k < run.first + run.count; ++k) {
            const DrawItem& d = items[batches.order[k]];
            EXPECT_EQ(d.mesh, run.mesh);
            EXPECT_EQ(d.texture, run.texture);
            if (k > run.first) {
                // Equal distances are allowed because they do occur: items 0 and 50 are both plain
                // boxes at distance 0.
                EXPECT_LE(items[batches.order[k - 1]].distance, d.distance);
            }
        }
}

TEST(DrawBatchTest, SeeThroughMeshesKeepTheirFarToNearOrderAndJoinOnlyMatchingNeighbours) {
    // Far to near, as the frame lists them: box, box, sphere, box.
    const std::vector<DrawItem> items = {
        item(Primitive::Box, TextureKind::None, 40), item(Primitive::Box, TextureKind::None, 30),
        item(Primitive::Sphere, TextureKind::None, 20), item(Primitive::Box, TextureKind::None, 10)};
    DrawBatches batches;
    buildDrawBatches(items, true, true, batches);
    // See-through surfaces blend over what is already drawn, so the box at 10 may not move ahead
    // of the sphere at 20 to join the other boxes. The runs are items 0 and 1, then 2, then 3.
    EXPECT_EQ(batches.order, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    ASSERT_EQ(batches.runs.size(), 3u);
    EXPECT_EQ(batches.runs[0].count, 2u);
    EXPECT_EQ(batches.runs[1].mesh, Primitive::Sphere);
    EXPECT_EQ(batches.runs[2].first, 3u);
}

TEST(DrawBatchTest, WithBatchingOffEveryMeshIsItsOwnDrawInTheFramesOrder) {
    const std::vector<DrawItem> items = mixedFrame();
    DrawBatches batches;
    // Distance plays no part here: item 1 lies at 37 and item 2 at 24, yet 1 still comes before 2.
    buildDrawBatches(items, false, false, batches);
    ASSERT_EQ(batches.runs.size(), items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(batches.order[i], i);
        EXPECT_EQ(batches.runs[i].count, 1u);
    }
    // The same batches still hold 60 runs from the build above, so an empty frame has to clear
    // them.
    buildDrawBatches({}, false, true, batches);
    EXPECT_TRUE(batches.runs.empty());
}

TEST(DrawBatchTest, RoundShapesOnlyAFewPixelsAcrossAreDrawnCoarse) {
    // 600 pixels per unit at distance 1: a 1-unit sphere (radius 0.5) is 14 pixels in radius at about 21.
    struct Case {
        Primitive mesh;
        float scale, distance, pixelsPerUnit;
        bool coarse;
    };
    // The radius in pixels is half the scale times pixelsPerUnit divided by the distance. A 1-unit
    // sphere has 30 at distance 10 and 7.5 at 40, while a 4-unit one at 40 is back at 30 and stays
    // full. A box is never coarse however far it is, and a pixelsPerUnit of 0 switches the choice
    // off even at distance 500.
    for (const Case& c :
         {Case{Primitive::Sphere, 1, 10, 600, false}, Case{Primitive::Sphere, 1, 40, 600, true},
          Case{Primitive::Sphere, 4, 40, 600, false}, Case{Primitive::Cylinder, 1, 80, 600, true},
          Case{Primitive::Capsule, 1, 80, 600, true}, Case{Primitive::Box, 1, 500, 600, false},
          Case{Primitive::Sphere, 1, 500, 0, false}}) {
        DrawItem d = item(c.mesh, TextureKind::None, c.distance);
        // The item has no size field set here; its scale reaches the batcher through the world
        // matrix.
        d.world = glm::scale(glm::mat4(1.0f), glm::vec3(c.scale));
        DrawBatches batches;
        buildDrawBatches({d}, false, true, batches, c.pixelsPerUnit);
        ASSERT_EQ(batches.runs.size(), 1u);
        EXPECT_EQ(batches.runs[0].coarse, c.coarse)
            << platform::primitiveName(c.mesh) << " of " << c.scale << " at " << c.distance;
    }
    // Coarse and full spheres are separate runs.
    DrawItem nearBall = item(Primitive::Sphere, TextureKind::None, 5), farBall = nearBall;
    farBall.distance = 200;
    DrawBatches batches;
    // The near ball is 60 pixels in radius and the far one 1.5. The two near ones join although
    // the far one stands between them in the list, giving runs of 2 and 1.
    buildDrawBatches({nearBall, farBall, nearBall}, false, true, batches, 600);
    ASSERT_EQ(batches.runs.size(), 2u);
    EXPECT_EQ(batches.runs[0].count + batches.runs[1].count, 3u);
}

// Beyond the fog's end a mesh would come out the fog's own colour: small and flat ones are left out there,
// large ones kept for the skyline, and nothing is left out without fog or before its end.
class FogCullTest : public testing_support::EngineTest {
  protected:
    // Writes the scene with fog on or off, runs one frame on a fresh engine and tells whether the
    // named object is among the opaque items collected. The meshes stand along the camera's axis,
    // well inside its far clip of 1000, so the fog is what decides.
    bool drawn(const std::string& name, bool fog) {
        scene("Far", R"({"objects": [
          {"name": "Eye", "components": [{"type": "Camera", "fields": {"farClip": 1000}}]},
          {"name": "Env", "components": [{"type": "Sky", "fields": {"fog": )" +
                         std::string(fog ? "true" : "false") + R"(, "fogStart": 20, "fogEnd": 100}}]},
          {"name": "NearSmall", "position": [0, 0, 90], "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
          {"name": "FarSmall", "position": [0, 0, 120], "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere"}}]},
          {"name": "FarFlat", "position": [0, 0, 150], "scale": [40, 0.02, 40],
           "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
          {"name": "FarTower", "position": [0, 0, 150], "scale": [20, 40, 20],
           "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
          {"name": "Straddling", "position": [0, 0, 104], "scale": [12, 12, 12],
           "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]}
        ]})");
        start().loadSceneNow("Far");
        frames(1);
        platform::FrameView view;
        platform::RenderWorld::current().collect(16.0f / 9.0f, view);
        const glm::vec3 at = engine().findPath("/" + name)->position();
        // Items are matched by exact position and height, as they are not looked up by name.
        // FarFlat and FarTower share the position (0, 0, 150), and only the y scale, 0.02 against
        // 40, tells them apart. Reading it from world[1][1] works because no object here is
        // rotated.
        const bool found = std::any_of(view.opaque.begin(), view.opaque.end(), [&](const DrawItem& d) {
            return glm::vec3(d.world[3]) == at &&
                   d.world[1][1] == engine().findPath("/" + name)->localScale().y;
        });
        // Dropped last, since the lookups above need the engine, and dropped at all so that the
        // next call can start its own.
        engine_.reset();
        return found;
    }
};

TEST_F(FogCullTest, SmallAndFlatMeshesWhollyBeyondTheFogAreLeftOut) {
    struct Case {
        const char* name;
        bool withFog, withoutFog;
    };
    // With the fog ending at 100, NearSmall at 90 is still inside. FarFlat is 40 wide but goes
    // because it is just 0.02 high, while FarTower is kept for its height. Straddling is 12 deep
    // around 104, so it reaches from 98 to 110 and is not wholly beyond the end.
    for (const Case& c :
         {Case{"NearSmall", true, true}, Case{"FarSmall", false, true}, Case{"FarFlat", false, true},
          Case{"FarTower", true, true}, Case{"Straddling", true, true}}) {
        EXPECT_EQ(drawn(c.name, true), c.withFog) << c.name << " in fog";
        EXPECT_EQ(drawn(c.name, false), c.withoutFog) << c.name << " without fog";
    }
}

} // namespace
