/*
 * Puts a body onto teleport pads by setting its position, runs physics steps, and judges the
 * result by which pad it then stands on and which sounds were logged. Each test first calls
 * `loadPads`, which builds the row of pads with pad A's fields varied, then moves the body with
 * `stepOnto` and `stepOff`. The pads keep state between steps, the arrival flag and the time left,
 * so the order of stepping on, waiting and stepping off is what the tests are about.
 */
#include "../platform/physics/PhysicsFixture.h"

#include "opponents/CustomTeleporter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <glm/geometric.hpp>

#include <optional>
#include <string>
#include <vector>

using platform::SceneObject;

namespace {

// Pads A, B, C and D in a row, 20 m apart, and a body "Bot" standing well off them. A is the pad under test
// (its fields given per test); B, C and D send back to A at once.
class TeleportPadTest : public testing_support::PhysicsTest {
  protected:
    void loadPads(const std::string& padA, const std::string& botTag = "Player") {
        // Written before the scene is loaded, so that the Jump button used by the button mode is
        // defined when the engine needs it.
        testing_support::writeFile(content_.path() / "input.json",
                                   R"({"buttons": {"Jump": {"keys": ["Space"]}}, "axes": {}})");
        std::string objects = pad("A", 0, padA);
        for (auto [name, x] : {std::pair{"B", 20}, {"C", 40}, {"D", 60}})
            objects +=
                ", " + pad(name, x, R"("instantTeleport": true, "objectTag": "", "destinationPad": ["/A"])");
        // Without gravity the body stays where it is put, so its position changes only through the
        // tests and the pads.
        objects += R"(, {"name": "Bot", "tag": ")" + botTag + R"(", "position": [0, 0, -10], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.25}},
            {"type": "RigidBody", "fields": {"useGravity": false}}]})";
        load(objects);
        steps(1);
    }
    // The trigger reaches 1 m from the pad's centre on each side. `fields` follows a comma in the
    // JSON, so it must not be empty.
    static std::string pad(const std::string& name, int x, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}},
            {"type": "AudioSource", "fields": {"clip": "teleport"}},
            {"type": "CustomTeleporter", "fields": {"teleportSound": "/)" +
               name + R"(:AudioSource", )" + fields + "}}]}";
    }
    SceneObject& bot() { return object("/Bot"); }
    CustomTeleporter& teleporter(const char* path) { return *object(path).getComponent<CustomTeleporter>(); }
    // Setting the position alone triggers nothing; the three steps let physics notice the body
    // entering or leaving. They count towards a wait, 0.06 s in all.
    void stepOnto(glm::vec3 where) {
        bot().setPosition(where);
        steps(3);
    }
    void stepOff() { stepOnto({0, 0, -10}); }
    // Draining empties the log, so a call returns only the sounds since the last one.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> out;
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "sound")
                out.push_back(e["source"].get<std::string>() + " " + e["clip"].get<std::string>());
        return out;
    }
    // The pad the bot stands on (1 m above it), or nothing.
    std::optional<std::string> standingOn() {
        for (const char* name : {"A", "B", "C", "D"}) {
            // A body put on a pad by `stepOnto` sits at the centre, 1 m lower, and so does not
            // count; only one that was teleported there does.
            const glm::vec3 top = object(std::string("/") + name).position() + glm::vec3(0, 1, 0);
            if (glm::distance(bot().position(), top) < 0.01f) return name;
        }
        return std::nullopt;
    }
};

TEST_F(TeleportPadTest, ASubjectLandsAboveTheDestinationAndIsNotSentBackUntilItStepsOffAndOnAgain) {
    loadPads(R"("instantTeleport": true, "objectTag": "Player", "destinationPad": ["/B"])");
    stepOnto({0, 0, 0});
    ASSERT_EQ(standingOn(), "B");
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"/A teleport"});
    // This flag is what holds B back from sending the body on while it stands in the trigger.
    EXPECT_TRUE(teleporter("/B").arrived);

    // Standing inside B's trigger, whose destination is A: it stays.
    steps(60);
    EXPECT_EQ(standingOn(), "B");

    // Off B and back on: now B sends it to A, and A lets it stay in turn.
    stepOnto({20, 0, -10});
    // Leaving the trigger clears the flag, which makes B ready to send again.
    EXPECT_FALSE(teleporter("/B").arrived);
    stepOnto({20, 0, 0});
    EXPECT_EQ(standingOn(), "A");
    // 60 steps are 1.2 s, ample for an instant pad to fire if the arrival were not remembered.
    steps(60);
    EXPECT_EQ(standingOn(), "A");
}

TEST_F(TeleportPadTest, RandomDestinationsReachEveryPadAndMayRepeat) {
    loadPads(R"("instantTeleport": true, "randomTeleport": true, "objectTag": "",
                "destinationPad": ["/B", "/C", "/D"])");
    std::vector<std::string> landed;
    // If the three pads are equally likely, 30 teleports miss a given one with a chance of
    // (2/3)^30, about 5 in a million, and lack a repeat in a row about as rarely.
    for (int i = 0; i < 30; ++i) {
        stepOnto({0, 0, 0});
        const auto pad = standingOn();
        ASSERT_TRUE(pad.has_value()) << "teleport " << i;
        landed.push_back(*pad);
        // Also takes the body off the pad it landed on, so its next arrival there starts afresh.
        stepOff();
    }
    for (const char* name : {"B", "C", "D"})
        EXPECT_NE(std::find(landed.begin(), landed.end(), name), landed.end()) << name;
    EXPECT_NE(std::adjacent_find(landed.begin(), landed.end()), landed.end())
        << "the same pad twice in a row is allowed";
}

TEST_F(TeleportPadTest, DelayedModeWaitsWhileTheSubjectStaysAndStartsOverWhenItLeaves) {
    loadPads(R"("delayedTeleport": true, "teleportTime": 1, "objectTag": "", "destinationPad": ["/B"])");
    stepOnto({0, 0, 0});
    steps(30); // 0.66 s on the pad
    stepOff();
    stepOnto({0, 0, 0});
    steps(35); // 0.76 s since coming back: a wait carried over would have fired
    EXPECT_EQ(standingOn(), std::nullopt);
    // 58 steps since coming back, or 1.16 s, which is past the 1 s wait.
    steps(20);
    EXPECT_EQ(standingOn(), "B");
    // After the teleport the wait is back at its full length, ready for the next subject.
    EXPECT_FLOAT_EQ(teleporter("/A").timeLeft(), 1.0f);
}

TEST_F(TeleportPadTest, ButtonModeWaitsForTheButtonToGoDown) {
    loadPads(R"("buttonTeleport": true, "buttonName": "Jump", "objectTag": "", "destinationPad": ["/B"])");
    stepOnto({0, 0, 0});
    steps(30);
    EXPECT_EQ(standingOn(), std::nullopt);
    // Pressed while the body is already inside the trigger, so the pad has to look at the button
    // while the subject stays, not only on entry.
    ASSERT_TRUE(platform::Input::press("Jump"));
    steps(2);
    EXPECT_EQ(standingOn(), "B");
    // Input is reached through static calls, so the button is let go here and does not stay held.
    platform::Input::release("Jump");
}

// `padFields` is pasted straight after the fields for instant mode, so unless empty it must begin
// with a comma.
struct TagCase {
    const char* name;
    const char* padFields; // beyond instant mode to B
    const char* botTag;
    bool teleports;
};

class TeleportPadTagTest : public TeleportPadTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TeleportPadTagTest, OnlyTheChosenTagTeleports) {
    const TagCase& c = GetParam();
    loadPads(std::string(R"("instantTeleport": true, "destinationPad": ["/B"])") + c.padFields, c.botTag);
    stepOnto({0, 0, 0});
    // An empty optional is unequal to "B", so a body that stayed put gives false here without a
    // separate check.
    EXPECT_EQ(standingOn() == "B", c.teleports);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TeleportPadTagTest,
    ::testing::Values(
        // The default text is a tag like any other: a pad left at it takes only objects tagged with it.
        TagCase{"DefaultTextRefusesThePlayer", "", "Player", false},
        TagCase{"DefaultTextTakesItsOwnTag", "", "if empty, any object will tp", true},
        TagCase{"EmptyTakesAny", R"(, "objectTag": "")", "Enemy", true},
        TagCase{"MatchingTag", R"(, "objectTag": "Player")", "Player", true},
        TagCase{"OtherTag", R"(, "objectTag": "Player")", "Enemy", false},
        TagCase{"PadSwitchedOff", R"(, "objectTag": "", "teleportPadOn": false)", "Player", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeleportPadTest, AnEmptyDestinationLeavesTheSubjectWhereItIs) {
    // The list has one entry and that entry is null, so this is an empty slot and not an empty
    // list.
    loadPads(R"("instantTeleport": true, "objectTag": "", "destinationPad": [null])");
    stepOnto({0, 0, 0});
    steps(10);
    EXPECT_TRUE(soundsPlayed().empty());
    // The body is still at the centre of pad A, not 1 m above it, which is why it stands on no pad
    // below.
    EXPECT_NEAR(bot().position().z, 0.0f, 1e-4f);
    EXPECT_EQ(standingOn(), std::nullopt);
}

} // namespace
