/*
 * Checks the navigation mesh from scene content to query results: which objects give it ground or
 * block it, how settings shape it, which content is refused, and how builds are kept on disk. The
 * tests load scenes written as JSON into an engine and ask Navigation for a mesh, a nearest point
 * or a path. Loading doesn't build the mesh; the first query that needs it does, so a cache
 * threshold or an output capture must be in place before that query. Tests that run several
 * engines in turn drop engine_ before starting the next.
 */
#include "NavigationFixture.h"

#include "platform/nav/Navigation.h"

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>

using platform::ContentError;
namespace Navigation = platform::Navigation;

namespace {

class NavigationMeshTest : public nav_testing::NavigationTest {};

// No path gives -1, below any real length, so a missing path fails the checks against a minimum or
// a known distance.
float pathLength(glm::vec3 from, glm::vec3 to) {
    return Navigation::pathLength(from, to).value_or(-1);
}

// Looks at x and z only: the y of min and max holds a z. The bounds are strict, so a corner right
// on the border counts as outside.
bool anyCornerInside(const std::vector<glm::vec3>& corners, glm::vec2 min, glm::vec2 max) {
    for (const glm::vec3& c : corners)
        if (c.x > min.x && c.x < max.x && c.z > min.y && c.z < max.y) return true;
    return false;
}

TEST_F(NavigationMeshTest, NearestPointFindsTheGroundOnlyWithinReach) {
    loadOnGround("");
    struct Case {
        glm::vec3 from;
        float reach;
        bool found;
        glm::vec3 expected;
    };
    // The ground's edge is kept an agent radius (0.5, rounded up to whole cells of 0.3) from the rim.
    const Case cases[] = {
        {{3, 1.5f, 4}, 2, true, {3, 0, 4}},    {{3, 1.5f, 4}, 1, false, {}}, {{25, 0, 0}, 3, false, {}},
        {{25, 0, 0}, 10, true, {19.4f, 0, 0}}, {{0, -30, 0}, 10, false, {}}, {{0, 0, 0}, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from.x << "," << c.from.y << "," << c.from.z << " within " << c.reach);
        // From (3, 1.5, 4) the ground is 1.5 below: within a reach of 2, beyond a reach of 1. From
        // x = 25 the walkable edge is 25 - 19.4 = 5.6 away, past 3 but inside 10; 19.4 is the rim
        // at 20 less two cells of 0.3. A negative reach finds nothing, even from a point on the
        // ground.
        const std::optional<glm::vec3> p = Navigation::nearestPoint(c.from, c.reach);
        ASSERT_EQ(p.has_value(), c.found);
        if (c.found) {
            EXPECT_LT(glm::distance(*p, c.expected), 0.25f);
        }
    }
}

TEST_F(NavigationMeshTest, ASceneWithoutShownGroundHasNoMesh) {
    // One surface sits on an inactive object, the other is itself disabled; neither may count as
    // ground.
    scene("Bare", R"({"objects": [
      {"name": "Hidden", "active": false, "components": [{"type": "NavigationSurface", "fields": {"size": [40, 1, 40]}}]},
      {"name": "Off", "components": [{"type": "NavigationSurface", "enabled": false, "fields": {"size": [40, 1, 40]}}]}
    ]})");
    start().loadSceneNow("Bare");
    EXPECT_FALSE(Navigation::hasMesh());
    // Without a mesh the queries answer with an empty result and don't throw.
    EXPECT_FALSE(Navigation::nearestPoint({0, 0.5f, 0}, 5));
    EXPECT_TRUE(Navigation::findPath({0, 0, 0}, {1, 0, 1}).empty());

    // Shown later, it counts once the mesh is built again.
    engine().findPath("/Hidden")->setActive(true);
    // Only Hidden was switched on. Off keeps its disabled surface, so the ground found next is
    // Hidden's.
    Navigation::rebuild();
    EXPECT_TRUE(Navigation::nearestPoint({0, 0.5f, 0}, 5));
}

TEST_F(NavigationMeshTest, PathsGoAroundObstaclesTallOrLow) {
    struct Case {
        const char* name;
        float height; // a low one could be stepped onto if it were only raised ground
    };
    for (const Case& c : {Case{"wall", 3.0f}, Case{"kerb", 0.3f}}) {
        SCOPED_TRACE(c.name);
        // The block's centre is put at half its height so that its base stands on y = 0: the
        // wall's at 1.5, the kerb's at 0.15.
        scene("Blocked", R"({"objects": [)" + ground() + R"(,
          {"name": "Block", "position": [0, )" +
                             std::to_string(c.height / 2) + R"(, 0], "components": [
            {"type": "NavigationObstacle", "fields": {"size": [2, )" +
                             std::to_string(c.height) + R"(, 24]}}]}]})");
        start().loadSceneNow("Blocked");
        const glm::vec3 from{-8, 0, 0}, to{8, 0, 0};
        const std::vector<glm::vec3> corners = Navigation::findPath(from, to);
        // Three corners mean at least one bend on the way; the assertion also keeps back() off an
        // empty list.
        ASSERT_GE(corners.size(), 3u);
        EXPECT_LT(glm::distance(corners.back(), to), 0.1f);
        // Around an end of the block: at least out to z = 12 and back.
        EXPECT_GT(pathLength(from, to), 2 * std::sqrt(8.0f * 8.0f + 12.0f * 12.0f) - 0.5f);
        EXPECT_FALSE(anyCornerInside(corners, {-1, -12}, {1, 12}));
        // For the kerb the ground below is only 0.3 away, so this also shows that no walkable
        // ground is left under the block.
        EXPECT_FALSE(Navigation::nearestPoint({0, c.height, 0}, 0.5f)) << "the block's top was left walkable";
        engine_.reset();
    }
}

TEST_F(NavigationMeshTest, GroundFollowsItsObjectsPlacementAndBoxes) {
    scene("Placed", R"({"objects": [
      {"name": "Deck", "position": [100, 5, 0], "rotation": [0, 45, 0], "scale": [2, 1, 2], "components": [
        {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [10, 1, 10]}}]},
      {"name": "Steps", "components": [{"type": "NavigationSurface", "fields": {"boxes": [
        {"center": [0, -0.5, 50], "size": [6, 1, 6]}, {"center": [0, 1.5, 60], "size": [6, 1, 6]}]}}]}
    ]})");
    start().loadSceneNow("Placed");
    // Scaled to 20 x 20 and turned 45 degrees: its corners point along the axes, 14 from its centre.
    const auto deckEdge = Navigation::nearestPoint({100 + 13, 5, 0}, 1);
    // Turned, the deck reaches x = 114.1 along this axis. Unturned it would end at 110, out of
    // reach from 113.
    ASSERT_TRUE(deckEdge);
    EXPECT_NEAR(deckEdge->y, 5, 0.2f);
    // An unturned deck would hold the offset (9, 9). The turned one ends where |x| + |z| = 14.1,
    // which leaves the point about 2.7 outside.
    EXPECT_FALSE(Navigation::nearestPoint({100 + 9, 5, 9}, 1)) << "the deck was not turned";
    EXPECT_NEAR(Navigation::nearestPoint({0, 0.5f, 50}, 1)->y, 0, 0.2f);
    // The second box's top is its centre plus half its height: 1.5 + 0.5 = 2.
    EXPECT_NEAR(Navigation::nearestPoint({0, 2.5f, 60}, 1)->y, 2, 0.2f);
    // The boxes end at z = 53 and z = 57, so z = 55 is 2 from either, beyond the reach of 1.
    EXPECT_FALSE(Navigation::nearestPoint({0, 1, 55}, 1)) << "the boxes are apart";
}

TEST_F(NavigationMeshTest, SettingsDecideWhichSlopesAreWalkable) {
    struct Case {
        float maxSlope;
        bool rampWalkable;
    };
    // The ramp's 30 degrees lie between the two limits, so the setting alone decides the outcome.
    for (const Case& c : {Case{45, true}, Case{20, false}}) {
        SCOPED_TRACE(c.maxSlope);
        // A ramp tilted 30 degrees about x.
        scene("Ramp", R"({"objects": [
          {"name": "Settings", "components": [{"type": "NavigationSettings", "fields": {"agentMaxSlope": )" +
                          std::to_string(c.maxSlope) + R"(}}]},
          {"name": "Ramp", "rotation": [-30, 0, 0], "components": [
            {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [10, 1, 20]}}]}]})");
        start().loadSceneNow("Ramp");
        // The ramp is the only surface, so refusing its slope leaves nothing to build a mesh from.
        EXPECT_EQ(Navigation::hasMesh(), c.rampWalkable);
        engine_.reset();
    }
}

TEST_F(NavigationMeshTest, AnAreaTooLargeForItsCellSizeIsRefusedWithAWarning) {
    // 20000 / 0.05 makes 400,000 cells along each side.
    scene("Huge", R"({"objects": [
      {"name": "Settings", "components": [{"type": "NavigationSettings", "fields": {"cellSize": 0.05}}]},
      {"name": "Plain", "components": [{"type": "NavigationSurface", "fields": {"size": [20000, 1, 20000]}}]}]})");
    start().loadSceneNow("Huge");
    // The capture starts before hasMesh() because that call attempts the build and so prints the
    // warning.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Navigation::hasMesh());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("too large for cellSize"));
}

TEST_F(NavigationMeshTest, BadNavigationFieldsStopTheLoadNamingObjectAndField) {
    struct Case {
        const char* component;
        const char* where;
    };
    // The limits themselves are refused too: a size of 0, a cell size of 0, a slope of 90. In the
    // boxes case the first box is good, so later entries must be checked as well.
    const Case cases[] = {
        {R"({"type": "NavigationSurface", "fields": {"size": [4, 0, 4]}})", "NavigationSurface.size"},
        {R"({"type": "NavigationSurface", "fields": {"boxes": [{"size": [1, 1, 1]}, {"size": [1, -1, 1]}]}})",
         "NavigationSurface.boxes"},
        {R"({"type": "NavigationObstacle", "fields": {"size": [-1, 1, 1]}})", "NavigationObstacle.size"},
        {R"({"type": "NavigationSettings", "fields": {"cellSize": 0}})", "NavigationSettings.cellSize"},
        {R"({"type": "NavigationSettings", "fields": {"agentMaxSlope": 90}})",
         "NavigationSettings.agentMaxSlope"},
        {R"({"type": "NavigationAgent", "fields": {"speed": -2}})", "NavigationAgent.speed"},
        {R"({"type": "NavigationAgent", "fields": {"radius": 0}})", "NavigationAgent.radius"},
    };
    // One engine serves all the cases, so a refused load must leave it able to try the next scene.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        scene("Bad", std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
        try {
            engine().loadSceneNow("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("/Thing"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.where));
        }
    }
}

TEST_F(NavigationMeshTest, SlowBuildsAreCachedUnderTheDataFolderAndLoadedNextTime) {
    // The folder the test runs share would stand in for the data folder's.
    unsetenv("STAGSHIFT_NAV_CACHE");
    const std::string blocked = R"({"objects": [)" + ground() + R"(, {"name": "Block", "components": [
        {"type": "NavigationObstacle", "fields": {"size": [2, 3, 24]}}]}]})";
    scene("Cached", blocked);
    // Runs the scene in a fresh engine, so the mesh can only come from a new build or from the
    // disk. The threshold has to be set before hasMesh() triggers the build that lastBuild() then
    // reports.
    auto startWithThreshold = [&](double seconds) {
        engine_.reset();
        start();
        navigation().setCacheThreshold(seconds);
        engine().loadSceneNow("Cached");
        navigation().hasMesh(); // built at the first need
        return navigation().lastBuild();
    };
    auto cacheFiles = [&] {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        // With the error code, a folder that doesn't exist yet gives an empty list instead of an
        // exception.
        for (const auto& e : std::filesystem::directory_iterator(data_.path() / "navcache", ec))
            out.push_back(e.path());
        return out;
    };
    // Quicker than the threshold: built every time, nothing written.
    EXPECT_FALSE(startWithThreshold(60).cached);
    EXPECT_TRUE(cacheFiles().empty());

    // With a threshold of 0 even a quick build counts as slow enough to store.
    const auto built = startWithThreshold(0);
    ASSERT_TRUE(built.hasMesh);
    EXPECT_FALSE(built.fromCache);
    EXPECT_TRUE(built.cached);
    ASSERT_EQ(cacheFiles().size(), 1u);
    EXPECT_THAT(cacheFiles()[0].filename().string(), testing::StartsWith("Cached-"));
    const float builtLength = pathLength({-8, 0, 0}, {8, 0, 0});

    const auto loaded = startWithThreshold(0);
    EXPECT_TRUE(loaded.fromCache);
    EXPECT_EQ(loaded.polygons, built.polygons);
    EXPECT_FLOAT_EQ(pathLength({-8, 0, 0}, {8, 0, 0}), builtLength);

    // A damaged file is built afresh (and replaced).
    const std::filesystem::path file = cacheFiles()[0];
    const auto size = std::filesystem::file_size(file);
    // Half the file is cut off; the reload must notice this and not use what remains.
    std::filesystem::resize_file(file, size / 2);
    const auto rebuilt = startWithThreshold(0);
    EXPECT_FALSE(rebuilt.fromCache);
    EXPECT_TRUE(rebuilt.hasMesh);
    // The full size at the same path shows that the damaged file was written again.
    EXPECT_EQ(std::filesystem::file_size(file), size);

    // Other geometry is another key, and the first shape stays cached beside it.
    scene("Cached", R"({"objects": [)" + ground() + "]}");
    EXPECT_FALSE(startWithThreshold(0).fromCache);
    // With the block gone the way is straight, from x = -8 to 8.
    EXPECT_NEAR(pathLength({-8, 0, 0}, {8, 0, 0}), 16, 0.01f);
    EXPECT_EQ(cacheFiles().size(), 2u);
    scene("Cached", blocked);
    EXPECT_TRUE(startWithThreshold(0).fromCache);
    EXPECT_FLOAT_EQ(pathLength({-8, 0, 0}, {8, 0, 0}), builtLength);
}

} // namespace
