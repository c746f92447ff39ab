#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

using platform::UprightCapsule;
using platform::Physics::allLayers;
using platform::Physics::capsuleCast;
using platform::Physics::capsuleOverlaps;
using testing_support::PhysicsTest;

namespace {

// A floor with its top at y = 0, a wall whose near face is at x = 3, a trigger in between, and a capsule
// of its own on "Self" (at x = -3).
class ShapeQueryTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        load(R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
            {"name": "Wall", "layer": 4, "position": [3.5, 1, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [1, 2, 20]}}]},
            {"name": "Zone", "position": [1.5, 1, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [0.5, 2, 20], "isTrigger": true}}]},
            {"name": "Self", "position": [-3, 1, 0], "components": [
              {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2}}]})");
    }
    const platform::SceneObject* self() { return &object("/Self"); }
};

TEST_F(ShapeQueryTest, ACapsuleCastMeetsTheFirstSolidSurfaceWithItsNormal) {
    // Standing 0.5 above the floor, falling.
    const auto floor = capsuleCast({{0, 1.5f, 0}, 0.5f, 2}, {0, -1, 0}, 10);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->object->name(), "Floor");
    EXPECT_NEAR(floor->distance, 0.5f, 0.01f);
    EXPECT_NEAR(floor->normal.y, 1, 1e-3);
    EXPECT_NEAR(floor->point.y, 0, 0.01f);

    // Sideways it passes the trigger and stops at the wall, facing back at it.
    const auto wall = capsuleCast({{0, 1.5f, 0}, 0.5f, 2}, {1, 0, 0}, 10);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->object->name(), "Wall");
    EXPECT_NEAR(wall->distance, 2.5f, 0.01f);
    EXPECT_NEAR(wall->normal.x, -1, 1e-3);
    EXPECT_EQ(wall->body, nullptr);
}

struct CastCase {
    const char* name;
    UprightCapsule capsule;
    glm::vec3 direction;
    float distance;
    std::uint32_t mask;
    bool triggers;
    const char* expected; // nullptr: nothing met
};
void PrintTo(const CastCase& c, std::ostream* out) {
    *out << c.name;
}

class CastFilters : public ShapeQueryTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastFilters, MeetOnlyWhatIsAskedFor) {
    const CastCase& c = GetParam();
    const auto hit = capsuleCast(c.capsule, c.direction, c.distance, c.mask, self(), c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(hit) << "met " << hit->object->name();
    } else {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CastFilters,
    ::testing::Values(
        CastCase{"triggersWhenAsked", {{0, 1.5f, 0}, 0.5f, 2}, {1, 0, 0}, 10, allLayers, true, "Zone"},
        CastCase{"wallOffItsLayer", {{0, 1.5f, 0}, 0.5f, 2}, {1, 0, 0}, 10, ~(1u << 4), false, nullptr},
        CastCase{"tooShort", {{0, 1.5f, 0}, 0.5f, 2}, {1, 0, 0}, 2, allLayers, false, nullptr},
        // Starting inside its own collider and leaving through it.
        CastCase{"ownColliderLeftOut", {{-3, 1.5f, 0}, 0.5f, 2}, {1, 0, 0}, 2, allLayers, false, nullptr},
        // Resting on the floor: sliding over it or rising off it meets nothing.
        CastCase{"alongTheFloor", {{0, 1.0f, 0}, 0.5f, 2}, {0, 0, 1}, 5, allLayers, false, nullptr},
        CastCase{"offTheFloor", {{0, 1.0f, 0}, 0.5f, 2}, {0, 1, 0}, 5, allLayers, false, nullptr},
        CastCase{"zeroDirection", {{0, 1.5f, 0}, 0.5f, 2}, {0, 0, 0}, 5, allLayers, false, nullptr},
        CastCase{"badCapsule", {{0, 1.5f, 0}, -1, 2}, {0, -1, 0}, 5, allLayers, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeQueryTest, OverlapsTellHowFarAndWhichWayOut) {
    // Sunk 0.2 into the floor and 0.1 into the wall.
    const auto overlaps = capsuleOverlaps({{2.6f, 0.8f, 0}, 0.5f, 2}, allLayers, self());
    ASSERT_EQ(overlaps.size(), 2u);
    EXPECT_EQ(overlaps[0].object->name(), "Floor"); // the deepest first
    EXPECT_NEAR(overlaps[0].depth, 0.2f, 0.01f);
    EXPECT_NEAR(overlaps[0].normal.y, 1, 1e-3);
    EXPECT_EQ(overlaps[1].object->name(), "Wall");
    EXPECT_NEAR(overlaps[1].depth, 0.1f, 0.01f);
    EXPECT_NEAR(overlaps[1].normal.x, -1, 1e-3);

    // Resting exactly on the floor is no overlap; the trigger counts only when asked for.
    EXPECT_TRUE(capsuleOverlaps({{0, 1.0f, 0}, 0.5f, 2}, allLayers, self()).empty());
    EXPECT_EQ(capsuleOverlaps({{1.5f, 1.2f, 0}, 0.5f, 2}, allLayers, self(), true).size(), 1u);
    EXPECT_TRUE(capsuleOverlaps({{1.5f, 1.2f, 0}, 0.5f, 2}, allLayers, self()).empty());
    // Its own collider is left out.
    EXPECT_TRUE(capsuleOverlaps({{-3, 1.2f, 0}, 0.5f, 2}, allLayers, self()).empty());
    EXPECT_EQ(capsuleOverlaps({{-3, 1.2f, 0}, 0.5f, 2}).size(), 1u);
}

} // namespace
