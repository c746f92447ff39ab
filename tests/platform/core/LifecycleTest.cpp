/*
 * Checks the order in which components are created, enabled, started, called, disabled and
 * destroyed, by comparing the shared call log with an exact list. Most tests load the scene
 * "Order", written in SetUp(), then clear the log before the step they examine so that it holds
 * just the entries of that step. Creation and enabling happen inside the call that causes them,
 * while starts and destruction wait for a frame, which is why the tests check the log both before
 * and after frames().
 */
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/SceneObject.h"

using testing_support::callLog;
using testing_support::Recorder;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        callLog().clear();
        // A parent with a child, then a second root whose type runs first, then a hidden one.
        scene("Order", R"({"objects": [
          {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}],
           "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]},
          {"name": "E", "components": [{"type": "EarlyRecorder", "fields": {"label": "e"}}]},
          {"name": "H", "active": false, "components": [{"type": "Recorder", "fields": {"label": "h", "logFrames": true}}]},
          {"name": "D", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "d"}}]}
        ]})");
    }
};

// E stands after A in the scene file, but its type runs first, so its entries lead. Each component
// is created and enabled before the next one is touched.
TEST_F(LifecycleTest, LoadRunsCreationAndEnableInSceneOrderThenStartsBeforeTheFirstFrame) {
    start().loadSceneNow("Order");
    // A disabled component is still created; the hidden object gets nothing.
    EXPECT_THAT(callLog(), ElementsAre("e:create", "e:enable", "a:create", "a:enable", "b:create", "b:enable",
                                       "d:create"));
    callLog().clear();
    frames(1);
    EXPECT_THAT(callLog(), ElementsAre("e:start", "a:start", "b:start"));
}

TEST_F(LifecycleTest, LaterActivationCreatesAtOnceAndStartsNextFrameBeforeItsFirstFrameCall) {
    start().loadSceneNow("Order");
    frames(1);
    callLog().clear();
    engine().findPath("/H")->setActive(true);
    EXPECT_THAT(callLog(), ElementsAre("h:create", "h:enable"));
    callLog().clear();
    // The start and the first frame call share a frame, so two frames give one start and two frame
    // entries.
    frames(2);
    EXPECT_THAT(callLog(), ElementsAre("h:start", "h:frame", "h:frame"));

    callLog().clear();
    engine().findPath("/H")->setActive(false);
    engine().findPath("/H")->setActive(true);
    frames(1);
    // Creation and start happen once only.
    EXPECT_THAT(callLog(), ElementsAre("h:disable", "h:enable", "h:frame"));
}

// The parent is disabled before its child. B keeps its own active flag and is hidden only through
// A, so activeSelf() and activeInHierarchy() differ.
TEST_F(LifecycleTest, HidingAParentDisablesItsChildrenAndTheyGetNoCalls) {
    start().loadSceneNow("Order");
    frames(1);
    callLog().clear();
    engine().findPath("/A")->setActive(false);
    EXPECT_THAT(callLog(), ElementsAre("a:disable", "b:disable"));
    EXPECT_FALSE(engine().findPath("/A/B")->activeInHierarchy());
    EXPECT_TRUE(engine().findPath("/A/B")->activeSelf());
    EXPECT_EQ(engine().find("B"), nullptr); // finding by name sees shown objects only
}

TEST_F(LifecycleTest, EnablingAComponentLaterStartsIt) {
    start().loadSceneNow("Order");
    frames(1);
    callLog().clear();
    auto* d = engine().findPath("/D")->getComponent<Recorder>();
    d->setEnabled(true);
    frames(1);
    // There is no "d:create" here, because the disabled component was already created when the
    // scene loaded.
    EXPECT_THAT(callLog(), ElementsAre("d:enable", "d:start"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameThenHandlesTurnEmpty) {
    start().loadSceneNow("Order");
    frames(1);
    callLog().clear();
    platform::SceneObject* a = engine().findPath("/A");
    // Handles are taken because the raw pointer a dangles once the frame has ended. They turn
    // empty for the object, its child and its component alike.
    platform::ObjectRef aRef(a), bRef(engine().findPath("/A/B"));
    platform::Ref<Recorder> recorder(a->getComponent<Recorder>());
    engine().destroy(*a);
    EXPECT_TRUE(aRef) << "still there until the frame ends";
    EXPECT_TRUE(callLog().empty());
    frames(1);
    // Destruction goes from child to parent, the reverse of hiding, and each component is disabled
    // before it is destroyed.
    EXPECT_THAT(callLog(), ElementsAre("b:disable", "b:destroy", "a:disable", "a:destroy"));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(engine().findPath("/A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    start().loadSceneNow("Order");
    platform::ObjectRef e(engine().findPath("/E"));
    engine().destroy(*e.get(), 1.0);
    // At scale 0, 120 frames are two seconds of real time but no game time, so the one-second
    // delay does not move. At scale 1, 59 frames reach about 0.98 s and the sixtieth completes the
    // second.
    engine().clock().setScale(0);
    frames(120);
    EXPECT_TRUE(e);
    engine().clock().setScale(1);
    frames(59);
    EXPECT_TRUE(e);
    frames(1);
    EXPECT_FALSE(e);
}

TEST_F(LifecycleTest, ObjectsFromATemplateArePlacedAndLiveAtOnce) {
    templateFile("Pickup", R"({"object": {"name": "Pickup", "tag": "Boost",
        "components": [{"type": "Recorder", "fields": {"label": "p"}}],
        "children": [{"name": "Glow", "position": [0, 1, 0]}]}})");
    start().loadSceneNow("Empty");
    callLog().clear();
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. Glow's offset (0, 1, 0) is then
    // simply added to (5, 0, 2), which gives the (5, 1, 2) expected below.
    platform::SceneObject* p = engine().instantiate({"Pickup"}, {5, 0, 2}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_THAT(callLog(), ElementsAre("p:create", "p:enable"));
    EXPECT_EQ(engine().findWithTag("Boost"), p);
    EXPECT_EQ(p->findChild("Glow")->position(), glm::vec3(5, 1, 2));
    EXPECT_EQ(engine().instantiate({}, {}, glm::quat(1, 0, 0, 0)), nullptr);
}

} // namespace
