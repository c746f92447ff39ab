/*
 * Checks ray casts and sphere overlaps against small scenes whose distances can be worked out by
 * hand. Each test loads its objects from JSON, queries the physics world and compares what comes
 * back, mostly as lists of object names. Freshly loaded scenes are queried without a step in most
 * tests, but once code has moved an object a step is run before the next query. The parameterised
 * suites run one test body over a table of cases, and the name of each case becomes part of the
 * test's name.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

using platform::Physics::allLayers;
using testing_support::PhysicsTest;

namespace {

// Keeps the order of the query's result, so comparing with a list checks the order as well as who
// was met.
std::vector<std::string> names(const std::vector<platform::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& hit : hits)
        out.push_back(hit.object->name());
    return out;
}

std::vector<std::string> names(const std::vector<platform::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const auto* c : colliders)
        out.push_back(c->object().name());
    return out;
}

// Along +X: a ball whose surface is 2.5 m out, a box at 5.5 m (on layer 3), and a wall of two triangles at 9
// m.
class RayTest : public PhysicsTest {
  protected:
    // The wall's two triangles share the diagonal from (-2, -2) to (2, 2) in y and z. Rays along
    // the x axis cross it at its middle, on the edge of both triangles, and the wall must still be
    // listed once. The ball is a trigger, so the filter tests can leave it out by that flag and
    // the crate by its layer.
    void SetUp() override {
        PhysicsTest::SetUp();
        load(R"({"name": "Ball", "position": [3, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}}]},
          {"name": "Crate", "layer": 3, "position": [6, 0, 0], "components": [{"type": "BoxCollider"}]},
          {"name": "Wall", "position": [9, 0, 0], "components": [{"type": "MeshCollider", "fields": {"triangles": [
            [0, -2, -2], [0, 2, -2], [0, 2, 2],   [0, -2, -2], [0, 2, 2], [0, -2, 2]]}}]})");
    }
};

TEST_F(RayTest, ARayThroughThreeCollidersMeetsEachOnceNearestFirst) {
    const auto hits =
        platform::Physics::raycastAll({0, 0, 0}, {2, 0, 0}); // the direction's length is ignored
    // Has to be fatal: the loop below indexes the three distances by hit, and a longer list would
    // run past them.
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Ball", "Crate", "Wall"}));
    const float distances[] = {2.5f, 5.5f, 9.0f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(hits[i].object->name());
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3);
        EXPECT_NEAR(hits[i].point.x, distances[i], 1e-3);
        EXPECT_NEAR(std::abs(hits[i].normal.x), 1.0f, 1e-3); // the wall's two faces both count
        EXPECT_EQ(hits[i].collider, hits[i].object->getComponent<platform::Collider>());
        // Nothing in this scene has a RigidBody, so each collider stands alone and the hit names
        // no body.
        EXPECT_EQ(hits[i].body, nullptr);
    }
    EXPECT_LT(hits[0].normal.x, 0); // facing back along the ray
    EXPECT_LT(hits[1].normal.x, 0);

    // From the far side the order turns round.
    EXPECT_EQ(names(platform::Physics::raycastAll({20, 0, 0}, {-1, 0, 0})),
              (std::vector<std::string>{"Wall", "Crate", "Ball"}));
}

// One set of filters for the ray along +X, with the names it should meet, nearest first.
struct RayCase {
    const char* name;
    float maxDistance;
    std::uint32_t layerMask;
    bool includeTriggers;
    std::vector<std::string> expected;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

class RayFilters : public RayTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayFilters, LeaveOutWhatIsNotAskedFor) {
    const RayCase& c = GetParam();
    EXPECT_EQ(names(platform::Physics::raycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.layerMask,
                                                  c.includeTriggers)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayFilters,
    ::testing::Values(RayCase{"ShortOfTheWall", 8.9f, allLayers, true, {"Ball", "Crate"}},
                      RayCase{"ReachingTheCrateExactly", 5.5f, allLayers, true, {"Ball", "Crate"}},
                      RayCase{
                          "WithoutLayerThree", 100, ~platform::Physics::layerBit(3), true, {"Ball", "Wall"}},
                      RayCase{"OnlyLayerThree", 100, platform::Physics::layerBit(3), true, {"Crate"}},
                      RayCase{"WithoutTriggers", 100, allLayers, false, {"Crate", "Wall"}},
                      RayCase{"NoDistance", 0, allLayers, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayTest, RaycastGivesTheNearestAndAZeroDirectionMeetsNothing) {
    // The ball at 2.5 m is nearer but is a trigger, and the last argument leaves triggers out, so
    // the crate at 5.5 m has to be the answer.
    const auto nearest = platform::Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, allLayers, false);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->object->name(), "Crate");
    EXPECT_FALSE(platform::Physics::raycast({0, 0, 0}, {0, 1, 0}).has_value());
    // A zero vector has no direction to normalise; the query must answer with an empty list.
    EXPECT_TRUE(platform::Physics::raycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

// The cart has a body but no collider of its own; its shapes belong to the two children. A hit
// therefore has to name the child as its object and the cart's RigidBody as its body.
TEST_F(PhysicsTest, ARayNamesTheChildColliderOfABodyThatItMeetsWhereverThatChildIs) {
    load(R"({"name": "Cart", "position": [5, 0, 0], "components": [
        {"type": "RigidBody", "fields": {"isKinematic": true}}], "children": [
        {"name": "Front", "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]},
        {"name": "Back", "position": [0, 0, -2], "components": [{"type": "SphereCollider"}]}]})");
    for (const float z : {2.0f, -2.0f}) {
        const auto hit = platform::Physics::raycast({0, 0, z}, {1, 0, 0});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), z > 0 ? "Front" : "Back");
        EXPECT_EQ(hit->body, &component<platform::RigidBody>("/Cart"));
        // The unit box and the ball of radius 0.5 both reach half a metre towards the ray's start:
        // 5 - 0.5 = 4.5.
        EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    }
    // Moving one part within the body moves that part only.
    object("/Cart/Front").setLocalPosition({0, 0, 4});
    // A collider is only expected to have followed its object by the next step, so one is run
    // before asking again.
    steps(1);
    // Centred on z = 4, the unit box now covers 3.5 to 4.5, so the ray at z = 2 meets it only if
    // the old shape stayed behind.
    EXPECT_FALSE(platform::Physics::raycast({0, 0, 2}, {1, 0, 0}).has_value());
    ASSERT_TRUE(platform::Physics::raycast({0, 0, 4}, {1, 0, 0}).has_value());
    EXPECT_EQ(platform::Physics::raycast({0, 0, 4}, {1, 0, 0})->object->name(), "Front");
    EXPECT_EQ(platform::Physics::raycast({0, 0, -2}, {1, 0, 0})->object->name(), "Back");
}

// A collider whose nearest surface is `surface` metres from the origin: a sphere query of exactly that
// radius finds it, one a centimetre short does not.
struct OverlapCase {
    const char* name;
    std::string object;
    float surface;
    bool solid = true; // triangles are surfaces: nothing is inside them
};
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

class OverlapEdge : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// For the Sphere case a radius of 2 has to find the object and 1.99 must not. The point query then
// sits at x = 2.05, which is inside the ball. A query of radius zero asks what contains the point,
// so a bare triangle, having no inside, gives none.
TEST_P(OverlapEdge, TouchingAtExactlyTheRadiusCountsAndJustBeyondDoesNot) {
    const OverlapCase& c = GetParam();
    load(c.object);
    EXPECT_EQ(names(platform::Physics::overlapSphere({0, 0, 0}, c.surface)),
              (std::vector<std::string>{"Thing"}));
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, c.surface - 0.01f).empty());
    // And a point query inside it finds it too.
    EXPECT_EQ(platform::Physics::overlapSphere({c.surface + 0.05f, 0, 0}, 0).size(), c.solid ? 1u : 0u);
}

// How the surfaces come out: the scaled sphere has radius 0.5 * 2 = 1, so 3 - 1 = 2. The rotated
// box covers -2.5 to 1.5 along its own z, which the turn lays along x, so it begins at 3 - 2.5 =
// 0.5; turned the wrong way it would begin at 1.5. The capsule's height includes its round ends,
// giving 4 - 1.5 = 2.5. The mesh box is centred at 2 + 1 = 3 and is 2 long, so it begins at 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapEdge,
    ::testing::Values(OverlapCase{"Sphere", R"({"name": "Thing", "position": [3, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 1}}]})",
                                  2.0f},
                      OverlapCase{
                          "ScaledSphere",
                          R"({"name": "Thing", "position": [3, 0, 0], "scale": [2, 2, 2], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5}}]})",
                          2.0f},
                      OverlapCase{"Box", R"({"name": "Thing", "position": [3, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]})",
                                  2.0f},
                      OverlapCase{"RotatedBoxWithOffset",
                                  R"({"name": "Thing", "position": [3, 0, 0], "rotation": [0, 90, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 4], "center": [0, 0, -0.5]}}]})",
                                  0.5f},
                      OverlapCase{"LyingCapsule", R"({"name": "Thing", "position": [4, 0, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3, "axis": 0}}]})",
                                  2.5f},
                      OverlapCase{"Triangle", R"({"name": "Thing", "position": [2, 0, 0], "components": [
            {"type": "MeshCollider", "fields": {"triangles": [[0, -1, -1], [0, 1, 0], [0, -1, 1]]}}]})",
                                  2.0f, false},
                      OverlapCase{"MeshBox", R"({"name": "Thing", "position": [2, 0, 0], "components": [
            {"type": "MeshCollider", "fields": {"boxes": [{"center": [1, 0, 0], "size": [2, 1, 1]}]}}]})",
                                  2.0f},
                      OverlapCase{"Trigger", R"({"name": "Thing", "position": [3, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 1, "isTrigger": true}}]})",
                                  2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapListsEveryTouchingColliderOnTheAskedLayers) {
    load(R"({"name": "A", "position": [1, 0, 0], "components": [{"type": "SphereCollider"}]},
      {"name": "B", "layer": 5, "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "C", "position": [0, 1, 0], "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}]},
      {"name": "Far", "position": [9, 0, 0], "components": [{"type": "SphereCollider"}]})");
    // A, B and C all begin 0.5 m from the origin, so distance cannot order them; the list is
    // expected in the order the scene names them. Far begins at 8.5 and stays out.
    EXPECT_EQ(names(platform::Physics::overlapSphere({0, 0, 0}, 1)),
              (std::vector<std::string>{"A", "B", "C"}));
    // The inverted bit asks for all layers but 5, which is B's.
    EXPECT_EQ(names(platform::Physics::overlapSphere({0, 0, 0}, 1, ~platform::Physics::layerBit(5))),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(platform::Physics::overlapSphere({0, 0, 0}, 1, allLayers, false)),
              (std::vector<std::string>{"A", "B"}));
    // A negative radius must find nothing; taken as its absolute value it would have found the
    // same three again.
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, -1).empty());
}

// An object moved by code takes its collider along before the next step, whatever moves it.
struct TeleportCase {
    const char* name;
    const char* body; // the RigidBody component, or empty for a static collider
};
void PrintTo(const TeleportCase& c, std::ostream* out) {
    *out << c.name;
}

class Teleport : public PhysicsTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleport, MovesTheColliderWithTheObject) {
    // The body text brings its own leading comma, so an empty one still leaves a valid components
    // array.
    load(R"({"name": "Thing", "position": [5, 0, 0], "components": [{"type": "BoxCollider"})" +
         std::string(GetParam().body) + "]}");
    // A step at the old place comes first, so that the move below is one made to a collider
    // already in the stepped world.
    steps(1);
    ASSERT_TRUE(platform::Physics::raycast({0, 0, 0}, {1, 0, 0}).has_value());

    object("/Thing").setPosition({0, 0, 5});
    // Turning as well as moving shows whether the rotation followed too: the ray below meets the
    // turned box at 5 - 0.707 = 4.293, but would meet an unturned one at 4.5.
    object("/Thing").setEulerAngles({0, 45, 0});
    steps(1);
    // A hit here would mean that a shape was left at the old place, since the moved box is nowhere
    // near the x axis.
    EXPECT_FALSE(platform::Physics::raycast({0, 0, 0}, {1, 0, 0}).has_value());
    const auto hit = platform::Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    // Turned 45 degrees, the box meets the ray with its edge, half a diagonal before its centre.
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(object("/Thing").position().z, 5, 1e-4); // and the object stays where it was put
}

// The dynamic body has gravity off and touches nothing, so only the move made by the test should
// decide where it ends up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Teleport,
    ::testing::Values(TeleportCase{"Static", ""},
                      TeleportCase{"Kinematic",
                                   R"(, {"type": "RigidBody", "fields": {"isKinematic": true}})"},
                      TeleportCase{"Dynamic", R"(, {"type": "RigidBody", "fields": {"useGravity": false}})"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
