// The form health in small scenes of their own. A boosted form that runs into an opponent takes 100 of its
// health, found on the part struck or above it; an unboosted form, or one that runs into anything else,
// takes nothing. The car silences its own engine sounds, not another car's.
#include "../platform/physics/PhysicsFixture.h"

#include "avatar/DamageManagerCar.h"
#include "avatar/DamageManagerPlayer.h"
#include "opponents/DamageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/Preferences.h"

#include <string>

namespace ramming_health_test {
namespace {

struct RamCase {
    const char* name;
    const char* form; // the health component of the falling form
    const char* tag;  // of the part it lands on
    bool boosted;
    bool healthAbove; // the part is a child; the opponent's health sits on its root
    int hpAfter;      // of the opponent, from 1000 (traffic always comes back with 20)
};
void PrintTo(const RamCase& c, std::ostream* os) {
    *os << c.name;
}

class Ramming : public testing_support::PhysicsTest, public ::testing::WithParamInterface<RamCase> {};

TEST_P(Ramming, ABoostedFormRammingAnOpponentTakes100OfItsHealth) {
    const RamCase& c = GetParam();
    const std::string part = R"({"type": "BoxCollider", "fields": {"size": [2, 1, 2]}})";
    const std::string health = R"({"type": "DamageManager", "fields": {"HP": 1000}})";
    const std::string opponent = c.healthAbove
                                     ? R"({"name": "Opponent", "tag": "Enemy", "components": [)" + health +
                                           R"(], "children": [{"name": "Armour", "tag": ")" + c.tag +
                                           R"(", "components": [)" + part + "]}]}"
                                     : R"({"name": "Opponent", "tag": ")" + std::string(c.tag) +
                                           R"(", "components": [)" + part + ", " + health + "]}";
    load(opponent + R"(, {"name": "Form", "tag": "Player", "position": [0, 1.5, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "RigidBody"}, {"type": ")" +
         c.form + R"("}]})");
    steps(1); // the forms start (a car's start clears the shared boost)
    if (auto* robot = object("/Form").getComponent<DamageManagerPlayer>()) robot->boostChk = c.boosted;
    if (object("/Form").getComponent<DamageManagerCar>()) DamageManagerCar::boostChk = c.boosted;
    steps(40);
    EXPECT_EQ(component<DamageManager>("/Opponent").HP, c.hpAfter);
    DamageManagerCar::boostChk = false;
}

const RamCase rams[] = {
    {"enemy", "DamageManagerPlayer", "Enemy", true, false, 900},
    {"traffic", "DamageManagerPlayer", "traffic", true, false, -80},
    {"sniper", "DamageManagerPlayer", "sniper", true, false, 900},
    {"partOfAnEnemy", "DamageManagerPlayer", "Enemy", true, true, 900},
    {"theCarsSharedBoost", "DamageManagerCar", "Enemy", true, false, 900},
    {"notBoosted", "DamageManagerPlayer", "Enemy", false, false, 1000},
    {"carNotBoosted", "DamageManagerCar", "traffic", false, false, 20},
    {"aCage", "DamageManagerPlayer", "cage", true, false, 1000},
    {"untagged", "DamageManagerPlayer", "Untagged", true, false, 1000},
};
INSTANTIATE_TEST_SUITE_P(FormHealth, Ramming, ::testing::ValuesIn(rams),
                         [](const auto& info) { return std::string(info.param.name); });

using CarSound = testing_support::PhysicsTest;

TEST_F(CarSound, AtSoundSettingTwoTheCarHidesItsOwnAudioGroupEvenWhenItsHealthStartsFirst) {
    // A traffic car's group comes first in the scene; the car's health is listed before its controller.
    load(R"({"name": "Traffic", "children": [{"name": "All Audio Sources"}]},
        {"name": "Car", "components": [{"type": "DamageManagerCar"}, {"type": "BoxCollider"},
            {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "VehicleController"}]})");
    Preferences::Instance().SetSound(2);
    steps(2);
    platform::SceneObject* own = object("/Car").findChild(platform::VehicleController::audioGroupName);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(component<DamageManagerCar>("/Car").audioParent.get(), own);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_TRUE(object("/Traffic/All Audio Sources").activeSelf());
    // The controller's engine sound is in the group that was hidden.
    EXPECT_EQ(&component<platform::VehicleController>("/Car").engineSound->object(), own);
    Preferences::Instance().SetSound(0);
}

} // namespace
} // namespace ramming_health_test
