// Colliders follow their objects when the objects, or anything above them, move, turn, rescale or change
// parent; objects that stand still are never looked at.
#include "PhysicsFixture.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <string>
#include <tuple>

using testing_support::PhysicsTest;

namespace {

// Whether a point query at this world point meets a collider of `object`.
bool meets(glm::vec3 point, platform::SceneObject& object) {
    for (const platform::Collider* c : platform::Physics::overlapSphere(point, 0))
        if (&c->object() == &object) return true;
    return false;
}

// The unit box of `leaf` covers its own space from -0.5 to 0.5 and nothing beyond, wherever it is now.
void expectBoxWhereItsObjectIs(platform::SceneObject& leaf) {
    for (const glm::vec3 inside : {glm::vec3(0.45f), glm::vec3(-0.45f, 0.45f, -0.45f), glm::vec3(0.0f)})
        EXPECT_TRUE(meets(leaf.transformPoint(inside), leaf)) << leaf.path() << " misses local " << inside.x;
    for (const glm::vec3 outside : {glm::vec3(0.6f, 0, 0), glm::vec3(0, -0.6f, 0), glm::vec3(0, 0, 0.6f)})
        EXPECT_FALSE(meets(leaf.transformPoint(outside), leaf)) << leaf.path() << " reaches past its box";
}

// What the box on /Root/Mid/Leaf is: static, a static trigger, or a shape of a kinematic body on Mid.
struct Kind {
    const char* name;
    const char* leafFields;
    const char* midComponents;
};
// What happens to an object above it between two steps.
struct Change {
    const char* name;
    void (*apply)(platform::Engine& engine, platform::SceneObject& root, platform::SceneObject& mid,
                  platform::SceneObject& other);
};

const Kind kinds[] = {
    {"Static", "{}", ""},
    {"Trigger", R"({"isTrigger": true})", ""},
    {"PartOfABody", "{}", R"({"type": "RigidBody", "fields": {"isKinematic": true}})"},
};
const Change changes[] = {
    {"RootMoved",
     [](platform::Engine&, platform::SceneObject& root, platform::SceneObject&, platform::SceneObject&) {
         root.setPosition({20, 1, -7});
     }},
    {"RootTurned",
     [](platform::Engine&, platform::SceneObject& root, platform::SceneObject&, platform::SceneObject&) {
         root.setEulerAngles({0, 90, 30});
     }},
    {"RootRescaled",
     [](platform::Engine&, platform::SceneObject& root, platform::SceneObject&, platform::SceneObject&) {
         root.setLocalScale({2, 3, 0.5f});
     }},
    {"MidMovedUnderAnotherObject", [](platform::Engine&, platform::SceneObject&, platform::SceneObject& mid,
                                      platform::SceneObject& other) { mid.setParent(&other, false); }},
    {"MovedTwiceBackToTheStart",
     [](platform::Engine& engine, platform::SceneObject& root, platform::SceneObject&,
        platform::SceneObject&) {
         root.setPosition({9, 9, 9});
         engine.frame(0.02);
         root.setPosition({0, 0, 0});
     }},
};

class AncestorChange : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AncestorChange, TakesTheColliderBelowAlongByTheNextStep) {
    const Kind& kind = kinds[std::get<0>(GetParam())];
    const Change& change = changes[std::get<1>(GetParam())];
    load(std::string(
             R"({"name": "Root", "children": [{"name": "Mid", "position": [0, 0, 3], "components": [)") +
         kind.midComponents + R"(], "children": [{"name": "Leaf", "position": [1, 0, 0], "components": [
            {"type": "BoxCollider", "fields": )" +
         kind.leafFields + R"(}]}]}]},
        {"name": "Other", "position": [-30, 4, 0], "rotation": [0, 45, 0]},
        {"name": "StillWall", "position": [0, 0, -20], "components": [{"type": "BoxCollider"}]})");
    steps(1);
    platform::SceneObject& leaf = object("/Root/Mid/Leaf");
    expectBoxWhereItsObjectIs(leaf);

    change.apply(engine(), object("/Root"), object("/Root/Mid"), object("/Other"));
    steps(1);
    SCOPED_TRACE(std::string(kind.name) + " / " + change.name);
    expectBoxWhereItsObjectIs(leaf);
    // What did not move is still where it was.
    EXPECT_TRUE(meets({0, 0, -20}, object("/StillWall")));
}

INSTANTIATE_TEST_SUITE_P(Cases, AncestorChange,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kinds))),
                                            ::testing::Range(0, static_cast<int>(std::size(changes)))),
                         [](const auto& info) {
                             return std::string(kinds[std::get<0>(info.param)].name) +
                                    changes[std::get<1>(info.param)].name;
                         });

TEST_F(PhysicsTest, AParentMovedByCodeTakesAThousandChildCollidersAlong) {
    std::string children;
    for (int i = 0; i < 1000; ++i) {
        if (i) children += ",";
        children += R"({"name": "C)" + std::to_string(i) + R"(", "position": [)" +
                    std::to_string(i % 10 * 2) + ", " + std::to_string(i / 10 % 10 * 2) + ", " +
                    std::to_string(i / 100 * 2) + R"(], "components": [{"type": "BoxCollider"}]})";
    }
    load(R"({"name": "Block", "children": [)" + children + "]}");
    steps(1);
    platform::SceneObject& block = object("/Block");
    block.setPosition({100, 0, 0});
    block.setEulerAngles({0, 90, 0});
    steps(1);
    int misplaced = 0;
    for (std::size_t i = 0; i < block.childCount(); ++i) {
        platform::SceneObject& child = *block.child(i);
        const glm::vec3 at = child.position();
        bool hitByRay = false; // from above, through the children stacked over it
        for (const auto& hit : platform::Physics::raycastAll(at + glm::vec3(0, 30, 0), {0, -1, 0}, 40))
            hitByRay = hitByRay || (hit.object == &child && std::abs(hit.distance - 29.5f) < 1e-3f);
        if (!hitByRay || !meets(at, child)) ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
    // Nothing stayed behind at the old places.
    EXPECT_TRUE(platform::Physics::overlapSphere({9, 9, 9}, 12).empty());
}

// Objects moved and then taken out of the world (disabled, hidden, destroyed) before the step they would
// have been followed at; the ones put back land where they were moved to.
TEST_F(PhysicsTest, ObjectsMovedThenTakenOutBeforeTheStepLeaveNothingBehind) {
    load(R"({"name": "Disabled", "components": [{"type": "BoxCollider"}]},
      {"name": "Hidden", "components": [{"type": "BoxCollider"}]},
      {"name": "Destroyed", "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "fields": {"isKinematic": true}}]},
      {"name": "Returned", "components": [{"type": "SphereCollider"}]},
      {"name": "Body", "components": [{"type": "SphereCollider"}, {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    steps(1);
    const char* names[] = {"/Disabled", "/Hidden", "/Destroyed", "/Returned", "/Body"};
    for (int i = 0; i < 5; ++i)
        object(names[i]).setPosition({static_cast<float>(i) * 10, 0, 10});
    component<platform::Collider>("/Disabled").setEnabled(false);
    object("/Hidden").setActive(false);
    engine().destroy(object("/Destroyed"));
    object("/Returned").setActive(false);
    object("/Returned").setActive(true);
    component<platform::RigidBody>("/Body").setEnabled(false);
    engine().frame(0.001); // no step, and the destruction takes effect at its end
    ASSERT_EQ(engine().findPath("/Destroyed"), nullptr);
    steps(2);
    EXPECT_TRUE(platform::Physics::overlapSphere({0, 0, 0}, 3).empty());
    for (const float x : {0.0f, 10.0f, 20.0f})
        EXPECT_TRUE(platform::Physics::overlapSphere({x, 0, 10}, 0.2f).empty()) << x;
    EXPECT_TRUE(meets({30, 0, 10}, object("/Returned")));
    EXPECT_TRUE(meets({40, 0, 10}, object("/Body"))); // without its body the ball is static, where moved to

    // Back in the world after more moves, each is where its object is.
    object("/Hidden").setPosition({0, 5, 0});
    object("/Hidden").setActive(true);
    component<platform::RigidBody>("/Body").setEnabled(true);
    object("/Body").setPosition({0, -5, 0});
    steps(1);
    EXPECT_TRUE(meets({0, 5, 0}, object("/Hidden")));
    EXPECT_TRUE(meets({0, -5, 0}, object("/Body")));
}

// A kinematic body is placed by its object alone; riding on a dynamic body, it follows where that one falls.
// So does a trigger of its own on the dynamic body's child.
TEST_F(PhysicsTest, CollidersCarriedByAFallingBodyFollowIt) {
    load(R"({"name": "Crate", "position": [0, 10, 0], "components": [{"type": "BoxCollider"},
        {"type": "RigidBody"}], "children": [
        {"name": "Hook", "position": [0, 2, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.3}},
            {"type": "RigidBody", "fields": {"isKinematic": true}}]},
        {"name": "Sensor", "position": [2, 0, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}}]}]})");
    steps(50);
    ASSERT_LT(object("/Crate").position().y, 7.0f);
    for (const char* path : {"/Crate/Hook", "/Crate/Sensor"}) {
        platform::SceneObject& carried = object(path);
        EXPECT_TRUE(meets(carried.position(), carried)) << path;
        EXPECT_FALSE(meets(carried.position() + glm::vec3(0, 1, 0), carried)) << path;
    }
}

} // namespace
