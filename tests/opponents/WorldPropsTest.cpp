/*
 * Loads small scenes holding one or a few props, advances them for a known time, and checks what
 * remains, moved, switched or was logged. Timed props are checked just before and just after the
 * moment they should act. Time moves on in two ways: `steps` for physics steps of 0.02 s, and
 * `frames` or `runUntil` for frames of 1/60 s. Objects are looked up by path again after time has
 * passed, because the props under test remove themselves or others. The saved sound and mode
 * settings are shared between tests and are put back after each.
 */
#include "../platform/physics/PhysicsFixture.h"

#include "opponents/ADExplosionForce.h"
#include "opponents/DestroyBlastEnemies.h"
#include "opponents/DoorAnimHandler.h"
#include "opponents/EventsOnAnimation.h"
#include "opponents/destroythisobject.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapController.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shatter/MeshShatter.h"
#include "platform/ui/Image.h"
#include "progress/Preferences.h"

#include <string>
#include <vector>

using platform::SceneObject;

namespace {

class WorldPropsTest : public testing_support::PhysicsTest {
  protected:
    // Some tests change the sound and mode settings, so both go back to 0 before the base class
    // takes the engine down. If no engine is running, the settings are left alone.
    void TearDown() override {
        if (platform::Engine::running()) {
            Preferences::Instance().SetSound(0);
            Preferences::Instance().SetMode(0);
        }
        PhysicsTest::TearDown();
    }
    bool exists(const std::string& path) { return engine().findPath(path) != nullptr; }
    // Frames of 1/60 s until `seconds` of game time have passed since the first frame.
    void runUntil(double seconds) {
        // Stops at the first frame that reaches the time. The small margin keeps a rounding error
        // from costing one frame more, and a time already past runs no frame.
        while (platform::Time::sinceStart() < seconds - 1e-9)
            engine().frame(1.0 / 60.0);
    }
    // Draining empties the log of events of other kinds too, so one call cannot be followed by
    // another for a different kind. An event without a source is listed under its kind.
    std::vector<std::string> events(const char* kind) {
        std::vector<std::string> out;
        for (const auto& e : engine().events().drain())
            if (e["kind"] == kind) out.push_back(e.value("source", std::string(kind)));
        return out;
    }
};

TEST_F(WorldPropsTest, BlastEffectsGoAfterOneAndAHalfSecondsOrAtOnceWhenTheirAnimationSaysSo) {
    load(R"({"name": "Blast", "components": [{"type": "DestroyBlastEnemies"}]},
            {"name": "Force", "components": [{"type": "ADExplosionForce"}]},
            {"name": "EarlyBlast", "components": [{"type": "DestroyBlastEnemies"}]},
            {"name": "EarlyForce", "components": [{"type": "ADExplosionForce"}]})");
    frames(1);
    // The operation is called by name, the way an animation event reaches it, long before the 1.5
    // s are up.
    object("/EarlyBlast").getComponent<DestroyBlastEnemies>()->callOperation("Destroy");
    object("/EarlyForce").getComponent<ADExplosionForce>()->callOperation("Destroy");
    // The removal is looked for after a frame has run, not straight after the call.
    frames(1);
    EXPECT_FALSE(exists("/EarlyBlast"));
    EXPECT_FALSE(exists("/EarlyForce"));
    // 1.45 s and 1.55 s lie on either side of the 1.5 s lifetime.
    runUntil(1.45);
    EXPECT_TRUE(exists("/Blast"));
    EXPECT_TRUE(exists("/Force"));
    runUntil(1.55);
    EXPECT_FALSE(exists("/Blast"));
    EXPECT_FALSE(exists("/Force"));
}

TEST_F(WorldPropsTest, AParticleEffectLastsItsTimeAtARandomPitchAndGoesAtOnceWhenSomethingTouchesIt) {
    // Spark has a time of its own, 0.5 s, while Hit keeps the default, so only a touch can explain
    // Hit going early. The missile waits 5 m away from it.
    load(
        R"({"name": "Spark", "components": [{"type": "AudioSource"}, {"type": "DestroyParticle", "fields": {"time": 0.5}}]},
            {"name": "Hit", "position": [10, 0, 0], "components": [
              {"type": "AudioSource"}, {"type": "DestroyParticle"},
              {"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": true}}]},
            {"name": "Missile", "position": [10, 0, -5], "components": [
              {"type": "SphereCollider", "fields": {"radius": 0.2}},
              {"type": "RigidBody", "fields": {"useGravity": false}}]})");
    frames(1);
    for (const char* path : {"/Spark", "/Hit"}) {
        const float pitch = object(path).getComponent<platform::AudioSource>()->pitch;
        EXPECT_GE(pitch, 0.1f) << path;
        EXPECT_LE(pitch, 1.0f) << path;
    }
    // Two equal draws are possible but very unlikely; a fixed pitch would pass the range check
    // above and fail here.
    EXPECT_NE(object("/Spark").getComponent<platform::AudioSource>()->pitch,
              object("/Hit").getComponent<platform::AudioSource>()->pitch);
    runUntil(0.45);
    EXPECT_TRUE(exists("/Spark"));
    // Placed right in the trigger instead of flown there; three frames are 0.05 s, enough for at
    // least two physics steps.
    object("/Missile").setPosition({10, 0, 0});
    frames(3);
    EXPECT_FALSE(exists("/Hit")) << "touched long before its 3 s";
    runUntil(0.55);
    EXPECT_FALSE(exists("/Spark"));
}

TEST_F(WorldPropsTest, DebrisIsPushedUpOnceByAForceNotAnImpulseAndGoesAfterTwoSeconds) {
    load(R"({"name": "Light", "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
              {"type": "RigidBody", "fields": {"useGravity": false, "mass": 1}}, {"type": "destroyObject"}]},
            {"name": "Heavy", "position": [5, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
              {"type": "RigidBody", "fields": {"useGravity": false, "mass": 100}}, {"type": "destroyObject"}]},
            {"name": "NoBody", "position": [10, 0, 0], "components": [{"type": "destroyObject"}]})");
    // Three steps and not one, so that a push repeated on every step would show as 40 or 60 m/s on
    // the light body.
    steps(3);
    // 1000 N over one 0.02 s step: 20 m/s for 1 kg, 0.2 m/s for 100 kg, and no more after it.
    EXPECT_NEAR(object("/Light").getComponent<platform::RigidBody>()->velocity().y, 20.0f, 1e-3f);
    // The heavy body proves that mass counts, and the size of both speeds that it is a force: 1000
    // as an impulse would give the light body 1000 m/s.
    EXPECT_NEAR(object("/Heavy").getComponent<platform::RigidBody>()->velocity().y, 0.2f, 1e-4f);
    steps(90); // 1.86 s
    EXPECT_TRUE(exists("/Light"));
    // An object without a rigid body has nothing to push, yet it lives and goes by the same clock.
    EXPECT_TRUE(exists("/NoBody"));
    // 103 steps in all, or 2.06 s, just past the two seconds.
    steps(10);
    EXPECT_FALSE(exists("/Light"));
    EXPECT_FALSE(exists("/Heavy"));
    EXPECT_FALSE(exists("/NoBody"));
}

TEST_F(WorldPropsTest, ABarrelIsHandedToTheShattererEachTimeItIsSwitchedOn) {
    load(R"({"name": "Shatterer", "components": [{"type": "MeshShatter"}]},
            {"name": "Barrel", "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder"}},
              {"type": "ExplodeObjScript"}]})");
    frames(1);
    object("/Barrel").setActive(false);
    // Off and on again with no frame between; being switched on must itself send the request, so
    // the second one adds to that from loading.
    object("/Barrel").setActive(true);
    frames(1);
    EXPECT_EQ(platform::MeshShatter::current()->requests(), 2);
}

// Remote removal: a jeep registers itself; switching on an object with calldestroyobj removes it.
struct RemovalCase {
    // `jeepRegisters` gives the jeep the component that registers it; `jeepGoneFirst` destroys the
    // jeep before the caller is switched on.
    const char* name;
    bool jeepRegisters;
    bool jeepGoneFirst;
};

class RemoteRemovalTest : public WorldPropsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoteRemovalTest, EnablingTheCallerRemovesTheRegisteredObjectIfThereIsOne) {
    const RemovalCase& c = GetParam();
    // The registered object is held in a static member, which outlives a scene, so it is cleared
    // before loading or an earlier case could leak into this one.
    destroythisobject::instance = {};
    load(std::string(R"({"name": "Jeep", "components": [)") +
         (c.jeepRegisters ? R"({"type": "destroythisobject"})" : "") + R"(]},
            {"name": "Other"},
            {"name": "Caller", "active": false, "components": [{"type": "calldestroyobj"}]})");
    frames(1);
    if (c.jeepGoneFirst) {
        // The jeep goes by another way, which leaves the registration referring to an object that
        // no longer exists; the caller must cope with that.
        engine().destroy(object("/Jeep"));
        frames(1);
    }
    object("/Caller").setActive(true);
    frames(1);
    // Only an unregistered jeep that was not destroyed remains: the three cases give gone, present
    // and gone.
    EXPECT_EQ(exists("/Jeep"), !c.jeepRegisters && !c.jeepGoneFirst);
    EXPECT_TRUE(exists("/Other"));
    EXPECT_TRUE(exists("/Caller"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteRemovalTest,
                         ::testing::Values(RemovalCase{"Registered", true, false},
                                           RemovalCase{"NothingRegistered", false, false},
                                           RemovalCase{"RegisteredObjectAlreadyGone", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldPropsTest, DelayedSwitchingShowsAfterTheDelayAndHidesWhenItsObjectGoes) {
    // Both lists end in a null entry, which has to be skipped without stopping the others. The
    // handler starts inactive, so its delay begins when the test switches it on.
    load(R"({"name": "Handler", "active": false, "components": [{"type": "ObjectHandlerScript", "fields": {
                "objToEnable": ["/Later", null], "objToDisable": ["/Shown", null], "delay": 1.5}}]},
            {"name": "Later", "active": false},
            {"name": "Shown"})");
    frames(1);
    object("/Handler").setActive(true);
    runUntil(1.45);
    EXPECT_FALSE(object("/Later").activeSelf());
    // The handler came on after one frame, so its 1.5 s end slightly after 1.5 s on the clock; 1.6
    // s leaves room for that.
    runUntil(1.6);
    EXPECT_TRUE(object("/Later").activeSelf());
    // The delay concerns only the list to enable; the other list waits for the handler to be
    // switched off.
    EXPECT_TRUE(object("/Shown").activeSelf());
    object("/Handler").setActive(false);
    // Checked with no frame in between, so the hiding has to happen during the switch-off itself.
    EXPECT_FALSE(object("/Shown").activeSelf());
    EXPECT_TRUE(object("/Later").activeSelf());
}

TEST_F(WorldPropsTest, TracksScrollWithTheRunningTimeAndCarryOnFromItWhenSwitchedBackOn) {
    load(
        R"({"name": "Track", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{}]}},
              {"type": "moveTexutreScript"}]})");
    // Looks the track up anew and returns a copy of the offset, so a value taken earlier does not
    // change with the material.
    auto offset = [&] {
        return object("/Track").getComponent<platform::MeshRenderer>()->material().mainTextureOffset;
    };
    runUntil(1.0);
    // The scroll is 0.5 a second, or 0.0083 a frame, so the tolerance of 0.01 allows for about one
    // frame of lag.
    EXPECT_NEAR(offset().x, 0.5f * platform::Time::sinceStart(), 0.01f);
    object("/Track").setActive(false);
    runUntil(3.0);
    object("/Track").setActive(true);
    frames(1);
    // Two seconds off: it picks up at 3 s × 0.5, not where it stopped and not at 0.
    EXPECT_NEAR(offset().x, 0.5f * platform::Time::sinceStart(), 0.01f);
    // One frame past 3 s gives about 1.508. The bound also shows that the offset keeps growing and
    // is not wrapped back into the range 0 to 1.
    EXPECT_GT(offset().x, 1.5f);
    EXPECT_EQ(offset().y, 0.0f);
}

TEST_F(WorldPropsTest, AStandSpinsAHundredDegreesASecondOfGameTimeFromItsOwnStartingAngle) {
    // The stand is tilted by 10 degrees and turned by 30, so a spin that started from zero or lost
    // the tilt would be noticed.
    load(R"({"name": "Stand", "rotation": [10, 30, 0], "components": [{"type": "Rotate"}]})");
    runUntil(0.5);
    const float half = object("/Stand").eulerAngles().y;
    // After half a second this is about 30 + 50 = 80 degrees.
    EXPECT_NEAR(half, 30 + 100 * platform::Time::sinceStart(), 0.01);
    EXPECT_NEAR(object("/Stand").eulerAngles().x, 10, 1e-3);
    platform::Time::setScale(0);
    // A count of frames is used because `runUntil` waits for game time, which is stopped here.
    frames(30);
    EXPECT_NEAR(object("/Stand").eulerAngles().y, half, 1e-3) << "no spin while the game is paused";
    // The scale is set through a static call, so it is put back to 1 here; the checks above do not
    // end the test on failure, so this line is still reached.
    platform::Time::setScale(1);
}

struct ModeCase {
    int mode;
    bool shown;
};

class ModeSwitchTest : public WorldPropsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSwitchTest, TheHudImageAndMinimapComeOnInTheCampaignsAndFreeModeOnly) {
    // The image and the minimap start disabled on an inactive object, so if they are on
    // afterwards, a switching component did it.
    load(R"({"name": "Hud", "active": false, "components": [
              {"type": "Image", "enabled": false}, {"type": "enableobject"},
              {"type": "MinimapController", "enabled": false}, {"type": "enableobject1"}]})");
    // The mode has to be set before the object is switched on, as that is when it is acted on; no
    // frame runs between the switch and the checks.
    Preferences::Instance().SetMode(GetParam().mode);
    frames(1);
    object("/Hud").setActive(true);
    EXPECT_EQ(object("/Hud").getComponent<platform::Image>()->enabled(), GetParam().shown);
    EXPECT_EQ(object("/Hud").getComponent<platform::MinimapController>()->enabled(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSwitchTest,
                         ::testing::Values(ModeCase{0, false}, ModeCase{1, false}, ModeCase{3, true},
                                           ModeCase{4, true}, ModeCase{10, true}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(WorldPropsTest, DoorEventsStartStopAndRestartItsAnimationControllers) {
    // The controller file must exist before the scene that names it is loaded. Its single state
    // plays a 2 s clip, long enough to be caught halfway.
    testing_support::writeFile(
        content_.path() / "animations" / "Door.json",
        R"({"entry": "Open", "states": {"Open": {"clip": {"name": "open", "length": 2}}}})");
    load(R"({"name": "Door", "components": [
              {"type": "AnimationController", "enabled": false, "fields": {"controller": "Door"}},
              {"type": "DoorAnimHandler", "fields": {"animController": "/Door:AnimationController",
                                                      "mmDoorAnim": "/MenuDoor:AnimationController"}}]},
            {"name": "MenuDoor", "components": [{"type": "AnimationController", "fields": {"controller": "Door"}}]})");
    frames(1);
    auto& door = *object("/Door").getComponent<DoorAnimHandler>();
    auto* opening = object("/Door").getComponent<platform::AnimationController>();
    door.callOperation("SetAnimStatusTrue");
    EXPECT_TRUE(opening->enabled());
    door.callOperation("SetAnimStatusFalse");
    EXPECT_FALSE(opening->enabled());

    auto* menuDoor = object("/MenuDoor").getComponent<platform::AnimationController>();
    runUntil(1.0);
    // One second into the 2 s clip is about 0.5. It is asserted because a door that had not moved
    // would pass the restart check below for the wrong reason.
    ASSERT_GT(menuDoor->normalizedTime(), 0.4f);
    door.callOperation("ToResetMMDoor");
    frames(1);
    EXPECT_TRUE(menuDoor->enabled());
    // One frame into the restarted clip is at most about 0.008, while a door that had merely
    // carried on would be past 0.5.
    EXPECT_LT(menuDoor->normalizedTime(), 0.05f) << "off and on again starts the door over";

    door.mmDoorAnim = {};
    door.callOperation("ToResetMMDoor"); // an empty reference is skipped
}

TEST_F(WorldPropsTest, LogoEventsPlayAndBuzzOnlyWithTheSoundOn) {
    load(R"({"name": "Logo", "components": [
              {"type": "AudioSource", "fields": {"clip": "hit"}},
              {"type": "EventsOnAnimation", "fields": {"hitSound": "/Logo:AudioSource", "VoiceOver": "/Voice:AudioSource"}}]},
            {"name": "Voice", "components": [{"type": "AudioSource", "fields": {"clip": "voice_oye"}}]})");
    frames(1);
    auto& logo = *object("/Logo").getComponent<EventsOnAnimation>();
    // The result is thrown away: the call is made to empty the log, so that what was logged during
    // loading is not compared below.
    events("sound");
    for (int setting : {0, 2}) {
        SCOPED_TRACE(setting);
        Preferences::Instance().SetSound(setting);
        // Four operations but three expected events: `SoundEnable` logs nothing under either
        // setting.
        for (const char* op : {"LogoHitSound", "vibrate", "VoiceOverFun", "SoundEnable"})
            logo.callOperation(op);
        std::vector<std::string> seen;
        for (const auto& e : engine().events().drain())
            seen.push_back(e["kind"].get<std::string>() +
                           (e.contains("source") ? " " + e["source"].get<std::string>() : ""));
        // Setting 2 must silence the vibration as well as both sounds. With setting 0 the order
        // counts too, and the vibration has no source, so its entry is the kind alone.
        const std::vector<std::string> expected =
            setting == 2 ? std::vector<std::string>{}
                         : std::vector<std::string>{"sound /Logo", "vibrate", "sound /Voice"};
        EXPECT_EQ(seen, expected);
    }
}

} // namespace
