// The animal rescue of the story-mode rescue level, and the mission pop-up zone.
#include "../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "platform/anim/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/services/PathFollower.h"
#include "platform/shatter/MeshShatter.h"
#include "story/animalFreeSc.h"

namespace rescue_test {
namespace {

// Plays story level 4 and follows the rescue from the death of the guards to the completed level.
// The tests report guard deaths to the GameManager and pass hits directly to the animalFreeSc on
// the cage, so no aiming or flying bullet is involved. The stages must come in order: guards down,
// a cut of three seconds, a hit by the avatar, then the animal's run. Results are read from the
// cameras, the count of shatter requests, the sound events and the manager's isLC flag.
constexpr const char* cage = "/Levels/Story/Story4/Rescue";

class RescueTest : public GameplayTest {
  protected:
    // The component is looked up on each call, so it belongs to the current engine even after a
    // test has reset it.
    animalFreeSc& rescue() { return *at(cage).getComponent<animalFreeSc>(); }
    // The contact carries no objects, only a name and a tag, so the tag alone tells an avatar's
    // bullet from an enemy's.
    void hit(const char* tag) {
        rescue().onCollisionEntry(platform::Contact(nullptr, nullptr, nullptr, "Shot", tag, 0));
    }
    // The deaths are only counted, one call for each enemy the level holds. The guards themselves
    // are not touched.
    void killGuards(GameManager& gm) {
        for (int i = 0; i < gm.totalEnemies; ++i)
            gm.KillEnemies();
    }
    // This is a running total, so a later check includes the requests made before it.
    int shattered() { return platform::MeshShatter::current()->requests(); }
    // Draining removes the events, so a test can call this once to discard old sounds and again to
    // get the new ones.
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& e : engine_->events().drain())
            if (e["kind"] == "sound") out.push_back(e["clip"].get<std::string>());
        return out;
    }
    static bool heard(const std::vector<std::string>& clips, const char* clip) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
};

TEST_F(RescueTest, TheCutShowsTheCageForThreeSecondsAndOnlyThenDoesABulletBurstIt) {
    GameManager& gm = play(PlayMode::Story, 4);
    ASSERT_EQ(gm.totalEnemies, 3);
    hit("Bullet");
    EXPECT_EQ(shattered(), 0) << "a bullet before the guards are down bounces off";
    killGuards(gm);
    // The cut begins in the frame after the last guard is counted.
    frames(1);
    EXPECT_TRUE(rescue().isFree());
    EXPECT_TRUE(at("/Levels/Story/Story4/Rescue/CageCam").activeSelf());
    EXPECT_FALSE(at("/rbCamera").activeSelf());
    EXPECT_EQ(textAt("/Canvas/Hud/SecondMessage/Text"), rescue().msgToFree);
    // With the frame above this is about 2.92 s into the cut, still inside its three seconds. The
    // next step of 0.2 s goes past the end.
    seconds(2.9);
    hit("Bullet");
    EXPECT_EQ(shattered(), 0) << "a bullet during the cut does nothing";
    EXPECT_TRUE(at(cage).getComponent<platform::BoxCollider>()->enabled());
    seconds(0.2);
    EXPECT_TRUE(rescue().isAfterView());
    EXPECT_TRUE(at("/rbCamera").activeSelf());
    EXPECT_FALSE(at("/Levels/Story/Story4/Rescue/CageCam").activeSelf());
    hit("Enemy");
    EXPECT_EQ(shattered(), 0) << "only the avatar's bullets burst it";

    // The effects of the burst are checked before another frame runs, so the hit itself must
    // switch the collider, the cameras and the controls.
    hit("Bullet");
    EXPECT_EQ(shattered(), 2) << "both cage parts";
    EXPECT_FALSE(at(cage).getComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(at("/Levels/Story/Story4/Rescue/AnimalCam").activeSelf());
    EXPECT_FALSE(at("/rbCamera").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/RobotControls").activeSelf());
    frames(2);
    auto& animal = at("/Levels/Story/Story4/Rescue/Animal");
    EXPECT_EQ(animal.getComponent<platform::AnimationController>()->clip(), "running");
    // The animal already plays its running clip but stays in place at first. It sets off between
    // about 2.23 and 2.43 s after the burst.
    seconds(2.2);
    EXPECT_FALSE(animal.getComponent<platform::PathFollower>()->moving());
    seconds(0.2);
    EXPECT_TRUE(animal.getComponent<platform::PathFollower>()->moving());
    // The steps since the burst now add up to about 6.23 s, and the last one brings them to 6.43
    // s, which encloses the 6.3 s.
    seconds(3.8);
    EXPECT_FALSE(gm.isLC);
    seconds(0.2);
    EXPECT_TRUE(gm.isLC) << "the level completes 6.3 s after the burst";
}

// The camera switched back on after the cut: the last one shown at the cut, or the scene's choice.
TEST_F(RescueTest, TheCameraShownAtTheCutComesBackAndWithNoneShownTheChosenOne) {
    struct Case {
        bool rbShown, carShown;
        int cameraNum;
        const char* back;
    };
    // With both cameras on, the car camera wins. The cameraNum choice counts only when neither is
    // on: 1 brings back the car camera and 0 the robot's.
    for (const Case c : {Case{true, false, 0, "/rbCamera"}, Case{false, true, 0, "/carCmera"},
                         Case{true, true, 0, "/carCmera"}, Case{false, false, 1, "/carCmera"},
                         Case{false, false, 0, "/rbCamera"}}) {
        engine_.reset();
        GameManager& gm = play(PlayMode::Story, 4);
        at("/rbCamera").setActive(c.rbShown);
        at("/carCmera").setActive(c.carShown);
        rescue().cameraNum = c.cameraNum;
        killGuards(gm);
        frames(1);
        EXPECT_FALSE(at("/rbCamera").activeSelf());
        EXPECT_FALSE(at("/carCmera").activeSelf());
        seconds(3.1);
        EXPECT_TRUE(at(c.back).activeSelf()) << c.rbShown << c.carShown << " " << c.cameraNum;
    }
}

TEST_F(RescueTest, TheAnimalCriesEvenWithSoundOffButTheBurstIsSilentThen) {
    for (const int sound : {1, 2}) {
        engine_.reset();
        startEngine();
        Preferences::Instance().SetSound(sound);
        engine_.reset();
        GameManager& gm = play(PlayMode::Story, 4);
        Preferences::Instance().SetSound(sound);
        killGuards(gm);
        // The cut lasts three seconds and ignores bullets, so the hit has to wait until it is
        // over.
        seconds(3.2);
        clips();
        hit("Bullet");
        // No frame runs between the hit and this drain, so the list holds just the sounds that the
        // burst itself starts.
        const auto played = clips();
        EXPECT_TRUE(heard(played, "deer_cry")) << "sound " << sound;
        EXPECT_EQ(heard(played, "explosion_big"), sound != 2) << "sound " << sound;
    }
}

// The weapons report their hits as damage from the shooter: only the avatar's shots burst the cage.
TEST_F(RescueTest, DamageFromTheAvatarsShotsBurstsTheCageAndAnOpponentsDoesNot) {
    GameManager& gm = play(PlayMode::Story, 4);
    killGuards(gm);
    seconds(3.2);
    // The shooter decides, not the amount, which is 20 in all three calls. A guard and an empty
    // shooter leave the cage whole, and the avatar's hit box bursts both parts.
    rescue().ApplyDamage({20, platform::ObjectRef(&at("/Levels/Story/Story4/Guard1"))});
    EXPECT_EQ(shattered(), 0);
    rescue().ApplyDamage({20, {}});
    EXPECT_EQ(shattered(), 0);
    rescue().ApplyDamage({20, platform::ObjectRef(&at("/Player/HitBox"))});
    EXPECT_EQ(shattered(), 2);
}

TEST_F(RescueTest, FreeItCompletesTheLevelOnlyOnceTheAnimalsAreFree) {
    GameManager& gm = play(PlayMode::Story, 4);
    // With the guards still standing this call must have no effect, even after a frame.
    rescue().freeIt();
    frames(1);
    EXPECT_FALSE(gm.isLC);
    killGuards(gm);
    // Neither a frame nor a bullet comes between the last death and this call, so completing the
    // level needs the guards down but not the cut or the burst.
    rescue().freeIt();
    EXPECT_TRUE(gm.isLC);
}

} // namespace
} // namespace rescue_test
