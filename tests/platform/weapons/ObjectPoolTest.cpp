// The shared pool: handing back the same instances, timed returns, prewarming, and instances that someone
// else destroyed or returned twice.
#include "WeaponsFixture.h"

#include "platform/core/Engine.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

#include <glm/gtc/quaternion.hpp>

#include <set>

namespace {

using namespace testing_support;
using platform::ObjectPool;
using platform::PooledObject;
using platform::SceneObject;
using platform::TemplateRef;

// The identity rotation, as glm takes w first.
const glm::quat still(1, 0, 0, 0);

// Shot carries a PooledObject and Plain does not, which decides whether the pool keeps an instance
// for reuse. EnableCount on both records how often an instance was shown.
class ObjectPoolTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        templateFile("Shot", R"({"object": {"name": "Shot", "components": [
            {"type": "PooledObject"}, {"type": "EnableCount"}]}})");
        templateFile("Plain", R"({"object": {"name": "Plain", "components": [{"type": "EnableCount"}]}})");
    }
    void loadPool(const std::string& poolFields = "{}") {
        load(R"({"name": "Pool", "components": [{"type": "ObjectPool", "fields": )" + poolFields + "}]}");
        steps(1);
    }
    // Valid only while a pool is in the scene, so call loadPool first: current() is null without
    // one.
    ObjectPool& pool() { return *ObjectPool::current(); }
    const TemplateRef shot{"Shot"};
};

TEST_F(ObjectPoolTest, HandsBackTheSameInstancesShownAfresh) {
    loadPool();
    ASSERT_NE(ObjectPool::current(), nullptr);
    // A set, so that its size proves the three instances are distinct and the comparison below
    // ignores the order in which they are reused.
    std::set<SceneObject*> first;
    for (int i = 0; i < 3; ++i)
        first.insert(pool().spawn(shot, {1, 2, 3}, still));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(pool().available(), 0);
    for (SceneObject* o : first)
        o->getComponent<PooledObject>()->returnToPool();
    EXPECT_EQ(pool().available(), 3);
    for (SceneObject* o : first) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(o->getComponent<PooledObject>()->inPool());
    }

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    std::set<SceneObject*> second;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = pool().spawn(shot, {5, 0, -2}, turned);
        second.insert(o);
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_FALSE(o->getComponent<PooledObject>()->inPool());
        EXPECT_NEAR(glm::length(o->position() - glm::vec3(5, 0, -2)), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(o->rotation(), turned)), 1.0f, 1e-5f);
        // Shown again: its components hear of it as on a fresh show.
        EXPECT_EQ(o->getComponent<EnableCount>()->enabled, 2);
    }
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool().created(), 3);
    EXPECT_EQ(pool().available(), 0);
    EXPECT_EQ(pool().availableFor(shot), 0);
}

TEST_F(ObjectPoolTest, LifeAndDelayReturnInGameTimeButNeverALaterOuting) {
    loadPool();
    // 0.5 s is 25 steps: after 20 the object is still out, after 26 it is back.
    SceneObject* timed = pool().spawn(shot, {}, still, 0.5);
    steps(20); // 0.4 s
    EXPECT_TRUE(timed->activeSelf());
    steps(6);
    EXPECT_FALSE(timed->activeSelf());
    EXPECT_EQ(pool().available(), 1);

    // Out again with a 1 s life, handed back early and out once more: the old 1 s return must not take it.
    SceneObject* again = pool().spawn(shot, {}, still, 1.0);
    ASSERT_EQ(again, timed);
    pool().giveBack(*again);
    SceneObject* third = pool().spawn(shot, {}, still);
    ASSERT_EQ(third, timed);
    // 1.5 s, well past the moment the cancelled 1 s life would have ended. The current outing was
    // given no life, so nothing else may end it either.
    steps(75);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(third->getComponent<PooledObject>()->inPool());

    // 0.3 s is 15 steps, so the return falls between the 10th and the 16th.
    third->getComponent<PooledObject>()->returnToPool(0.3);
    steps(10);
    EXPECT_TRUE(third->activeSelf());
    steps(6);
    EXPECT_FALSE(third->activeSelf());
}

// Both ways of returning are mixed here. If the instance were queued twice, the two spawns below
// would hand the same object to two users. Instead the second one has to create a new object,
// which makes two in all.
TEST_F(ObjectPoolTest, AnInstanceReturnedTwiceWaitsOnce) {
    loadPool();
    SceneObject* o = pool().spawn(shot, {}, still);
    auto& mark = *o->getComponent<PooledObject>();
    mark.returnToPool();
    mark.returnToPool();
    pool().giveBack(*o);
    EXPECT_EQ(pool().available(), 1);
    EXPECT_EQ(pool().spawn(shot, {}, still), o);
    EXPECT_NE(pool().spawn(shot, {}, still), o);
    EXPECT_EQ(pool().created(), 2);
}

TEST_F(ObjectPoolTest, AWaitingInstanceDestroyedBySomeoneElseIsNeverHandedOut) {
    loadPool();
    SceneObject* a = pool().spawn(shot, {}, still);
    SceneObject* b = pool().spawn(shot, {}, still);
    pool().giveBack(*a);
    pool().giveBack(*b);
    // The raw pointer says nothing once the object is destroyed, but this handle turns false.
    const platform::ObjectRef gone(b);
    // Destruction completes in the next step, yet the pool must stop counting the object at once.
    engine().destroy(*b);
    EXPECT_EQ(pool().available(), 1); // on its way out already
    steps(1);
    ASSERT_FALSE(gone);
    EXPECT_EQ(pool().available(), 1);
    // Only `a` is left waiting, so the spawn after it creates a third object besides `a` and `b`.
    EXPECT_EQ(pool().spawn(shot, {}, still), a);
    SceneObject* fresh = pool().spawn(shot, {}, still);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(pool().created(), 3);
}

TEST_F(ObjectPoolTest, PrewarmedInstancesWaitUnshownAndSpareEveryCreation) {
    loadPool(R"({"prewarm": ["Shot"], "prewarmCounts": [4]})");
    EXPECT_EQ(pool().available(), 4);
    EXPECT_EQ(pool().created(), 4);
    EXPECT_TRUE(ObjectPool::isPooled(shot));
    EXPECT_FALSE(ObjectPool::isPooled(TemplateRef{"Plain"}));
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = pool().spawn(shot, {}, still);
        // One call, from this spawn. Two would mean that the instance had also been enabled while
        // it was being prepared.
        EXPECT_EQ(o->getComponent<EnableCount>()->enabled, 1) << "a prewarmed instance was shown early";
        EXPECT_EQ(o->parent(), nullptr);
    }
    EXPECT_EQ(pool().created(), 4);
    EXPECT_EQ(pool().available(), 0);
}

TEST_F(ObjectPoolTest, APlainTemplateGetsNewObjectsDestroyedAfterTheirLife) {
    loadPool();
    SceneObject* a = pool().spawn(TemplateRef{"Plain"}, {}, still, 0.2);
    SceneObject* b = pool().spawn(TemplateRef{"Plain"}, {}, still);
    EXPECT_NE(a, b);
    const platform::ObjectRef timed(a), kept(b);
    // 12 steps are 0.24 s, past the first object's 0.2 s. The second has no life and stays.
    steps(12);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(kept);
    EXPECT_EQ(pool().available(), 0);
    EXPECT_EQ(pool().spawn(TemplateRef{}, {}, still), nullptr);
    EXPECT_EQ(pool().spawn(TemplateRef{"NoSuchTemplate"}, {}, still), nullptr);
}

TEST_F(ObjectPoolTest, WithoutAPoolShotsAreMadeAndDestroyedPlainly) {
    loadPool();
    // From here on pool() must not be used, so the shot comes from the static spawnAnywhere.
    // Without a pool to go to, returnToPool destroys the object, which is complete after a step.
    engine().destroy(object("/Pool"));
    steps(1);
    EXPECT_EQ(ObjectPool::current(), nullptr);
    SceneObject* o = ObjectPool::spawnAnywhere(shot, {}, still);
    ASSERT_NE(o, nullptr);
    const platform::ObjectRef handle(o);
    o->getComponent<PooledObject>()->returnToPool();
    steps(1);
    EXPECT_FALSE(handle);
}

} // namespace
