// Every weapon of every form lands on a robot standing in front of it at any range, the muzzle pressed
// into its body included: the robot's guns, its minigun, the car's missiles and the deer's guns.
#include "../level/GameplayFixture.h"

#include "avatar/multipleFireWorking.h"
#include "opponents/DamageManager.h"
#include "platform/input/Input.h"

#include <glm/vec3.hpp>

#include <string>

namespace point_blank_test {
namespace {

using platform::SceneObject;

enum class Weapon { RobotGuns, Minigun, CarMissiles, DeerGuns };

std::string name(Weapon w) {
    switch (w) {
    case Weapon::RobotGuns: return "robot guns";
    case Weapon::Minigun: return "minigun";
    case Weapon::CarMissiles: return "car missiles";
    case Weapon::DeerGuns: return "deer guns";
    }
    return "?";
}

class PointBlankTest : public GameplayTest {
  protected:
    static constexpr const char* targetPath = "/Levels/Mission/Mission1/EnemyRobotStanding1";

    // Holds a transformation key until the form shows.
    SceneObject& become(const char* key, const char* form) {
        SceneObject& shown = at(form);
        platform::Input::press(key);
        for (int i = 0; i < 600 && !shown.activeInHierarchy(); ++i) {
            frames(1);
            if (i == 2) platform::Input::release(key);
        }
        platform::Input::release(key);
        return shown;
    }
    SceneObject& shooterFor(Weapon w) {
        switch (w) {
        case Weapon::CarMissiles: return become("TransformCar", "/carPlayer");
        case Weapon::DeerGuns: return become("TransformDeer", "/deerPlayer");
        default: return at("/Player");
        }
    }
    // How far the form's front reaches ahead of its origin.
    static float front(Weapon w) {
        switch (w) {
        case Weapon::CarMissiles: return 2.1f;
        case Weapon::DeerGuns: return 0.45f;
        default: return 0.4f;
        }
    }
    // Places the shooter facing the target (which faces it), `range` metres from its front to the target's
    // centre, and fires for one second; answers the health the target lost.
    int fire(Weapon w, float range) {
        SceneObject& shooter = shooterFor(w);
        SceneObject& target = at(targetPath);
        const glm::vec3 centre = target.position();
        shooter.setPosition(centre - glm::vec3(0, 0, range + front(w)) + glm::vec3(0, 0.05f, 0));
        shooter.setRotation(glm::quat(1, 0, 0, 0));
        frames(2);
        const int before = target.getComponent<DamageManager>()->HP;
        // Read through a handle: a target shot down within the second is gone by the end of it.
        const platform::ObjectRef alive(&target);
        auto& guns = *at("/PlayerWeapons").getComponent<multipleFireWorking>();
        if (w == Weapon::Minigun) platform::Input::press("Fire4");
        for (int frame = 0; frame < 60; ++frame) {
            if (frame % 10 == 0) switch (w) {
                case Weapon::RobotGuns: guns.FireFunction(); break;
                case Weapon::CarMissiles: guns.FireFunctionCar(); break;
                case Weapon::DeerGuns: guns.FireFunctionTurtle(); break;
                case Weapon::Minigun: break;
                }
            frames(1);
        }
        platform::Input::release("Fire4");
        const SceneObject* still = alive.get();
        return before - (still ? still->getComponent<DamageManager>()->HP : 0);
    }

    // Each range in turn, on a fresh start of the level.
    void expectHitsAtEveryRange(Weapon w) {
        for (const float range : {0.5f, 0.9f, 1.2f, 2.0f, 15.0f}) {
            SCOPED_TRACE(name(w) + " at " + std::to_string(range) + " m");
            engine_.reset();
            playUnopposedMissionOne();
            EXPECT_GT(fire(w, range), 0) << "the standing robot took nothing";
        }
    }
};

TEST_F(PointBlankTest, TheRobotGunsHitAtEveryRange) { expectHitsAtEveryRange(Weapon::RobotGuns); }
TEST_F(PointBlankTest, TheMinigunHitsAtEveryRange) { expectHitsAtEveryRange(Weapon::Minigun); }
TEST_F(PointBlankTest, TheCarMissilesHitAtEveryRange) { expectHitsAtEveryRange(Weapon::CarMissiles); }
TEST_F(PointBlankTest, TheDeerGunsHitAtEveryRange) { expectHitsAtEveryRange(Weapon::DeerGuns); }

} // namespace
} // namespace point_blank_test
