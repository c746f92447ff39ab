#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/DamagePack.h"
#include "platform/core/SceneObject.h"

using testing_support::Recorder;

namespace {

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

} // namespace
