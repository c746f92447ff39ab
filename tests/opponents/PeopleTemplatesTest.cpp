// The people's templates as a level designer places them: each loads with its parts, and its animation
// controller answers the parameters the people's components set by moving those parts.
#include "GunnerTestArena.h"

#include "opponents/CivillianAI.h"
#include "opponents/gangsterAi.h"
#include "opponents/pedestrainWalk.h"
#include "platform/anim/AnimationController.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using platform::AnimationController;
using platform::SceneObject;

// Sets the controller's parameters by hand, with no avatar in the arena, and measures poses by
// comparing local rotations before and after.
class PeopleTemplatesTest : public opponents_testing::ArenaTest {
  protected:
    // How far (degrees) a part has turned from where it was.
    static float turned(glm::quat from, glm::quat to) {
        // The product is the rotation that leads from the first pose to the second, so 10 degrees
        // to 40 degrees about one axis gives 30. It is normalised to keep rounding error out of
        // the angle. The result is not folded to the shorter way round: two quaternions of
        // opposite sign can make a small turn read as nearly 360.
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    }
};

TEST_F(PeopleTemplatesTest, PedestriansAndCiviliansWalkOnMoveAndGestureOnEachTrigger) {
    arena("");
    const char* people[] = {"Pedestrian1", "Pedestrian2", "Pedestrian3", "Pedestrian4",
                            "Civilian1",   "Civilian2",   "Civilian3",   "Civilian4"};
    for (const char* name : people) {
        SCOPED_TRACE(name);
        SceneObject& person = spawn(name, {0, 0, 0});
        frames(1);
        EXPECT_NE(person.getComponent<pedestrainWalk>(), nullptr);
        // rfind from position 0 can match only at the start, so this demands CivillianAI on the
        // Civilian templates and its absence on the Pedestrian ones.
        EXPECT_EQ(person.getComponent<CivillianAI>() != nullptr, std::string(name).rfind("Civilian", 0) == 0);
        auto& anim = on<AnimationController>(person);
        EXPECT_EQ(anim.state(), "Idle");
        SceneObject& leg = at(person.path() + "/Model/LegLeft");
        const glm::quat legAtRest = leg.localRotation();
        anim.setBool("stop", false);
        anim.setBool("move", true);
        seconds(0.25);
        EXPECT_EQ(anim.state(), "Walk");
        EXPECT_GT(turned(legAtRest, leg.localRotation()), 10.0f) << "the legs swing";
        anim.setBool("move", false);
        anim.setBool("stop", true);
        seconds(0.25);
        for (const char* gesture : {"Waving", "Yelling", "Angry", "Crying"}) {
            SCOPED_TRACE(gesture);
            // Each gesture starts from the same pose. The frame lets the arms take it before their
            // rest rotations are read; otherwise the previous gesture could leak into the
            // measurement.
            anim.play("Idle");
            frames(1);
            const glm::quat armLeft = at(person.path() + "/Model/Body/ArmLeft").localRotation();
            const glm::quat armRight = at(person.path() + "/Model/Body/ArmRight").localRotation();
            anim.setTrigger(gesture);
            seconds(0.6);
            EXPECT_EQ(anim.state(), gesture);
            // The larger of the two turns counts, since a gesture may raise one arm only.
            const float moved =
                std::max(turned(armLeft, at(person.path() + "/Model/Body/ArmLeft").localRotation()),
                         turned(armRight, at(person.path() + "/Model/Body/ArmRight").localRotation()));
            EXPECT_GT(moved, 30.0f) << "an arm is raised";
            // With the 0.6 s already run, each gesture has 3.6 s to play out and fall back to
            // "Idle" without any further parameter being set.
            seconds(3);
            EXPECT_EQ(anim.state(), "Idle") << "a gesture ends standing";
        }
        engine().destroy(person);
        frames(1);
    }
}

TEST_F(PeopleTemplatesTest, GangstersRunOnMoveAndAimOnStop) {
    arena("");
    for (const char* name : {"Gangster1", "Gangster2", "Gangster3"}) {
        SCOPED_TRACE(name);
        SceneObject& g = spawn(name, {0, 0, 0});
        frames(1);
        ASSERT_NE(on<gangsterAi>(g).weapon.get(), nullptr);
        EXPECT_EQ(on<gangsterAi>(g).fireSpawn.get(), &at(g.path() + "/Muzzle"));
        // Must come after the frame and the reference checks above, and before the parameters are
        // set, or the component could overwrite them while the clips are being watched.
        on<gangsterAi>(g).setEnabled(false); // the parameters are set here alone
        auto& anim = on<AnimationController>(g);
        anim.setBool("stop", false);
        anim.setBool("move", true);
        seconds(0.3);
        EXPECT_EQ(anim.state(), "Run");
        anim.setBool("move", false);
        anim.setBool("stop", true);
        seconds(0.3);
        EXPECT_EQ(anim.state(), "Aim");
        engine().destroy(g);
        frames(1);
    }
}

} // namespace
