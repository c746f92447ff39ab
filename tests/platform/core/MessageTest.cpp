#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

using testing_support::Recorder;

namespace message_test {

// Destroys another component of its object when hit.
class MessageDestroyer : public platform::Component {
  public:
    platform::Ref<Recorder> victim;
    void Hit(int) {
        if (Recorder* r = victim.get()) platform::Engine::current().destroy(*r);
    }
};

// Gives its object one more receiver on its first hit.
class MessageAdder : public platform::Component {
  public:
    platform::Ref<Recorder> added;
    void Hit(int) {
        if (!added.get()) added = platform::Ref<Recorder>(&object().addComponent<Recorder>());
    }
};

// Sends a second message to its own object while the first is still being delivered.
class MessageRelay : public platform::Component {
  public:
    void Hit(int) { object().sendMessage("Ping"); }
};

DECLARE_COMPONENT(MessageDestroyer, platform::Component) {
    type.op("Hit", &MessageDestroyer::Hit);
}
DECLARE_COMPONENT(MessageAdder, platform::Component) {
    type.op("Hit", &MessageAdder::Hit);
}
DECLARE_COMPONENT(MessageRelay, platform::Component) {
    type.op("Hit", &MessageRelay::Hit);
}

} // namespace message_test

namespace {

using namespace message_test;

class MessageTest : public testing_support::EngineTest {};

TEST_F(MessageTest, NamedMessagesReachEveryComponentThatTakesThemAndNeedNoReceiver) {
    start().loadSceneNow("Empty");
    auto& object = engine().createObject("Target");
    auto& first = object.addComponent<Recorder>();
    auto& second = object.addComponent<testing_support::EarlyRecorder>();
    EXPECT_EQ(object.sendMessage("Hit", 7), 2);
    EXPECT_EQ(first.lastDamage, 7);
    EXPECT_EQ(second.lastDamage, 7);

    platform::DamagePack pack;
    pack.Damage = 12;
    EXPECT_EQ(object.sendMessage("ApplyDamage", platform::FieldTraits<platform::DamagePack>::get(pack)), 2);
    EXPECT_EQ(first.lastDamage, 12);

    EXPECT_EQ(object.sendMessage("NobodyListens"), 0);
    EXPECT_EQ(object.sendMessage(platform::operationId("NobodyListensEither")), 0);
    // An operation that takes nothing still answers a message with an argument.
    testing_support::callLog().clear();
    EXPECT_EQ(object.sendMessage("Ping", 3), 2);
    EXPECT_EQ(testing_support::callLog().size(), 2u);
}

TEST_F(MessageTest, HiddenObjectsReceiveNothingAndAWrongArgumentDoesNotCrash) {
    start().loadSceneNow("Empty");
    auto& object = engine().createObject("Target");
    auto& r = object.addComponent<Recorder>();
    EXPECT_EQ(object.sendMessage("Hit", "not a number"), 1);
    EXPECT_EQ(r.hits, 0);
    object.setActive(false);
    EXPECT_EQ(object.sendMessage("Hit", 1), 0);
    EXPECT_EQ(r.hits, 0);
}

// The receivers of a message are remembered per object: each send after a change must reach exactly the
// components the object has then, whether the message goes by name or by resolved id.
TEST_F(MessageTest, AMessageAfterComponentsChangeReachesExactlyTheNewSet) {
    start().loadSceneNow("Empty");
    const platform::OpId hit = platform::operationId("Hit");
    auto& object = engine().createObject("Target");
    auto& first = object.addComponent<Recorder>();
    EXPECT_EQ(object.sendMessage("Hit", 1), 1);
    EXPECT_EQ(object.sendMessage(hit, 1), 1);

    auto& second = object.addComponent<Recorder>();
    EXPECT_EQ(object.sendMessage("Hit", 2), 2);
    EXPECT_EQ(object.sendMessage(hit, 2), 2);
    EXPECT_EQ(first.hits, 4);
    EXPECT_EQ(second.hits, 2);

    engine().destroy(first);
    frames(1);
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_EQ(object.sendMessage("Hit", 3), 1);
    EXPECT_EQ(object.sendMessage(hit, 3), 1);
    EXPECT_EQ(second.hits, 4);
}

TEST_F(MessageTest, AReceiverThatDestroysOrAddsComponentsDoesNotBreakTheMessage) {
    start().loadSceneNow("Empty");
    auto& object = engine().createObject("Target");
    auto& before = object.addComponent<Recorder>();
    auto& destroyer = object.addComponent<MessageDestroyer>();
    auto& victim = object.addComponent<Recorder>();
    auto& adder = object.addComponent<MessageAdder>();
    destroyer.victim = platform::Ref<Recorder>(&victim);

    // Destruction waits for the end of the frame, so the victim still takes this one; the component added
    // halfway takes it too.
    EXPECT_EQ(object.sendMessage("Hit", 5), 5);
    EXPECT_EQ(before.hits, 1);
    EXPECT_EQ(victim.hits, 1);
    ASSERT_NE(adder.added.get(), nullptr);
    EXPECT_EQ(adder.added.get()->hits, 1);

    frames(1);
    EXPECT_EQ(object.components().size(), 4u);
    EXPECT_EQ(object.sendMessage("Hit", 6), 4);
    EXPECT_EQ(before.hits, 2);
    EXPECT_EQ(adder.added.get()->hits, 2);
}

TEST_F(MessageTest, AReceiverMaySendAnotherMessageToItsOwnObject) {
    start().loadSceneNow("Empty");
    auto& object = engine().createObject("Target");
    std::vector<Recorder*> recorders;
    recorders.push_back(&object.addComponent<Recorder>());
    object.addComponent<MessageRelay>();
    for (int i = 0; i < 6; ++i)
        recorders.push_back(&object.addComponent<Recorder>());

    testing_support::callLog().clear();
    EXPECT_EQ(object.sendMessage("Hit", 9), 8);
    for (const Recorder* r : recorders)
        EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(testing_support::callLog().size(), recorders.size()); // each one pinged once
}

} // namespace
