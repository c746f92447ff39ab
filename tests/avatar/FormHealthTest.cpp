// The avatar forms' health in the real play scene: hits, the shared health bar, dying into one game over,
// the "Power" and "Boost" pickups (a boost taken during a boost extends it), and the car's nitro and boost
// field of view. The scene does not carry these components yet, so each test adds them.
#include "../level/GameplayFixture.h"

#include "avatar/DamageManagerCar.h"
#include "avatar/DamageManagerPlayer.h"
#include "avatar/DamageManagerTurtle.h"
#include "avatar/DamagePlayer.h"
#include "avatar/switchPlayerSc.h"
#include "level/PlayMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <string>

namespace form_health_test {

// Hears "OnDead" on the object it sits on.
class DeathListener : public platform::Component {
  public:
    // Calls received so far. The death test expects exactly one, even after a second hit on the
    // same form.
    int heard = 0;
    void OnDead() { ++heard; }
};

// Registers the method under the string "OnDead", so that a call made by name can reach it. The
// name here has to match the one the form uses.
DECLARE_COMPONENT(DeathListener, platform::Component) {
    type.op("OnDead", &DeathListener::OnDead);
}

namespace {

using platform::SceneObject;

// Common ground for all the health tests: a running level with no opponents, forms stripped of
// their own health, and bars the test owns. A test adds the health component it needs with
// health(), lets frames pass so it starts, then drives it by hits and pickups and reads the bars.
class FormHealthTest : public GameplayTest {
  protected:
    // Mission mode, level 1: the robot form is shown; the level's shared bars are two plain images.
    void SetUp() override {
        play(PlayMode::Mission, 1);
        startLevel();
        // No opponent shoots into these tests: the level's are sent away and the spawners stopped.
        SceneObject& field = at("/Levels/Mission/Mission1");
        // Only the direct children are switched off, and the one named "Start" stays active.
        for (std::size_t i = 0; i < field.childCount(); ++i)
            if (field.child(i)->name() != "Start") field.child(i)->setActive(false);
        GameManager::instance->DisablespawnerScript();
        // Each test gives the forms a health of its own.
        for (const char* form : {"/Player", "/deerPlayer", "/carPlayer"})
            if (FormHealth* own = at(form).getComponent<FormHealth>()) engine_->destroy(*own);
        // A frame passes between destroying the forms' own health and a test adding another, so
        // that a form does not carry two at once.
        frames(1);
        GameManager& level = *GameManager::instance.get();
        // The bars are replaced before any test adds a health component, so the forms fill these
        // images and hpBar() and boostBar() read the same ones.
        level.playerHpBar = &engine_->createObject("TestHpBar").addComponent<platform::Image>();
        level.boostBar = &engine_->createObject("TestBoostBar").addComponent<platform::Image>();
    }
    // HP is written right after the component is added, before a frame runs, because the starting
    // health is what the bar is measured against: 1000 to begin with and a hit of 300 read 0.7.
    template <class T> T& health(const char* path, int hp) {
        T& h = at(path).addComponent<T>();
        h.HP = hp;
        return h;
    }
    GameManager& level() { return *GameManager::instance.get(); }
    float hpBar() { return level().playerHpBar->fillAmount(); }
    float boostBar() { return level().boostBar->fillAmount(); }
    // The result is dereferenced unchecked, so the path must name a form that has this controller,
    // as the robot and the deer do.
    platform::ThirdPersonController& walker(const char* path) {
        return *at(path).getComponent<platform::ThirdPersonController>();
    }
    // A pickup of that tag where the form stands, with its minimap marker; the next physics step meets it.
    SceneObject& pickup(const char* tag, const char* formPath) {
        // The running number keeps the names apart when a test makes several pickups, such as
        // BoostPickup1 and BoostPickup2.
        SceneObject& p = engine_->createObject(std::string(tag) + "Pickup" + std::to_string(++pickups_));
        p.setTag(tag);
        // With a radius of 1 around a centre 0.9 up, the trigger reaches from 0.1 below the form's
        // position to 1.9 above it, so it overlaps the form without anyone moving.
        p.setPosition(at(formPath).position() + glm::vec3(0, 0.9f, 0));
        auto& trigger = p.addComponent<platform::SphereCollider>();
        trigger.setRadius(1.0f);
        trigger.setTrigger(true);
        p.addComponent<platform::MinimapMarker>();
        return p;
    }
    // Swaps the two objects directly, without the form switcher, so no morph time passes and no
    // camera or controls are handed over.
    void showCar() {
        at("/Player").setActive(false);
        at("/carPlayer").setActive(true);
    }
    platform::VehicleCamera& carCamera() { return *at("/carCmera").getComponent<platform::VehicleCamera>(); }
    // Labels are compared whole, both spaces before the level number included.
    int failures() {
        const auto labels = analyticsLabels();
        return static_cast<int>(std::count(labels.begin(), labels.end(), "Level Failed  1"));
    }

    int pickups_ = 0;
};

// One row of the table that runs the same test on each form. The add pointer hides which component
// type is created, since a template argument cannot be stored in a row.
struct FormCase {
    const char* name;
    const char* path;
    platform::Component& (*add)(FormHealthTest&, const char*, int);
};
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

// The add function is static so that its address fits the plain function pointer in FormCase. The
// cast to PerForm is needed because health() is protected and can't be reached from here through a
// FormHealthTest reference; it holds because only PerForm tests use these rows.
class PerForm : public FormHealthTest, public ::testing::WithParamInterface<FormCase> {
  public:
    template <class T> static platform::Component& add(FormHealthTest& t, const char* path, int hp) {
        return static_cast<PerForm&>(t).health<T>(path, hp);
    }
};

// Each path goes with its own component type; the deer's is DamageManagerTurtle.
const FormCase forms[] = {
    {"robot", "/Player", &PerForm::add<DamageManagerPlayer>},
    {"deer", "/deerPlayer", &PerForm::add<DamageManagerTurtle>},
    {"car", "/carPlayer", &PerForm::add<DamageManagerCar>},
};

// The pickup sets the health rather than adding to it, and leaves the full mark tempHp alone. So
// 1000 - 300 = 700 shows as 0.7, and 500 of 1000 then shows as 0.5.
TEST_P(PerForm, APowerPickupSetsTheHealthTo500WhateverTheStart) {
    const FormCase& c = GetParam();
    // For the robot's row this hides and shows the same object; for the other rows it swaps the
    // robot for the form under test.
    at("/Player").setActive(false);
    at(c.path).setActive(true);
    auto& form = static_cast<FormHealth&>(c.add(*this, c.path, 1000));
    frames(2);
    form.ApplyDamagePlayer(300);
    // Longer than the half second the bar takes to follow a hit, so the reading is the settled
    // one.
    seconds(0.6);
    EXPECT_NEAR(hpBar(), 0.7f, 1e-4);

    SceneObject& power = pickup("Power", c.path);
    // Fetched up front and read after the pickup is taken. That works because a taken pickup is
    // deactivated, not destroyed.
    auto* marker = power.getComponent<platform::MinimapMarker>();
    frames(3);
    EXPECT_EQ(form.HP, 500);
    EXPECT_EQ(form.tempHp, 1000);
    EXPECT_FALSE(power.activeSelf());
    EXPECT_FALSE(marker->enabled()) << "the marker is off the minimaps";
    seconds(0.6);
    EXPECT_NEAR(hpBar(), 0.5f, 1e-4);
}

TEST_P(PerForm, AHitTakesItsAmountAndTheBarFollowsInHalfASecond) {
    const FormCase& c = GetParam();
    at("/Player").setActive(false);
    at(c.path).setActive(true);
    auto& form = static_cast<FormHealth&>(c.add(*this, c.path, 200));
    // Lets the bar's opening fill run out first, so that the movement measured below comes from
    // the hit alone.
    seconds(1.1);
    // The message a projectile sends, with its shooter.
    at(c.path).sendMessage("ApplyDamagePlayer",
                           platform::FieldTraits<platform::DamagePack>::get(platform::DamagePack{50, {}}));
    EXPECT_EQ(form.HP, 150);
    // 15 frames are 0.25 s, half of the bar's way from 1 to 150 / 200 = 0.75, so it must lie
    // strictly between. The 20 frames after that bring it to about 0.58 s, past the end.
    frames(15);
    EXPECT_GT(hpBar(), 0.75f);
    EXPECT_LT(hpBar(), 1.0f);
    frames(20);
    EXPECT_NEAR(hpBar(), 0.75f, 1e-4);
    EXPECT_FALSE(form.dead());
}

INSTANTIATE_TEST_SUITE_P(FormHealth, PerForm, ::testing::ValuesIn(forms),
                         [](const auto& info) { return std::string(info.param.name); });

// Two animations can write the same bar: the slow fill on arrival and the quicker move after a
// hit. The later one has to win.
TEST_F(FormHealthTest, TheRobotsBarFillsUpAsItArrivesAndAHitMeanwhileHasTheLastWord) {
    // Emptied by hand, since a bar that is already full would not show the fill.
    level().playerHpBar->setFillAmount(0.0f);
    auto& robot = health<DamageManagerPlayer>("/Player", 300);
    // Half a second in, the fill is still under way; 0.6 s more takes it to 1.1 s and a full bar.
    frames(30);
    EXPECT_GT(hpBar(), 0.0f);
    EXPECT_LT(hpBar(), 1.0f);
    seconds(0.6);
    EXPECT_FLOAT_EQ(hpBar(), 1.0f);

    // A hit while the bar still fills: the slower fill does not finish over it.
    level().playerHpBar->setFillAmount(0.0f);
    robot.onStart();
    seconds(0.2);
    robot.ApplyDamagePlayer(150);
    // Long enough for the arrival fill to have ended too. Had it kept running beside the hit's
    // animation, the bar would read 1 instead of 150 / 300 = 0.5.
    seconds(1.2);
    EXPECT_FLOAT_EQ(hpBar(), 0.5f);
}

// The form can touch one trigger with two colliders. One sound for each pickup shows that the
// second contact is ignored.
TEST_F(FormHealthTest, APickupMetByTheBodyAndTheHitBoxIsTakenOnceAndHeardUnlessTheSoundIsOff) {
    auto& robot = health<DamageManagerPlayer>("/Player", 100);
    auto& sound = engine_->createObject("PowerSound").addComponent<platform::AudioSource>();
    sound.clip = "pickup";
    robot.powerSound = &sound;
    // Long enough for the boost of the first round to be still running when the second pickup is
    // taken.
    robot.boostTime = 10;
    frames(2);
    // Read before the first boost, as the raised speed would otherwise be taken for the normal
    // one.
    const float normalRun = walker("/Player").runSpeed;
    for (int setting : {0, 2}) {
        Preferences::Instance().SetSound(setting);
        // Empties the event queue, so only sounds made by this round's pickup are counted.
        engine_->events().drain();
        pickup("Boost", "/Player");
        frames(3);
        int heard = 0;
        for (const auto& e : engine_->events().drain())
            heard += e["kind"] == "sound" && e["clip"] == "pickup";
        EXPECT_EQ(heard, setting == 2 ? 0 : 1) << "sound setting " << setting;
    }
    // Two boosts were taken, yet the speed is tripled once; multiplying again would give nine
    // times the normal speed.
    EXPECT_FLOAT_EQ(walker("/Player").runSpeed, normalRun * 3);
}

// Covers what happens within the frame of the death, then what is left after it. The references to
// the robot and its listener may be used only until the next frame runs, because the object they
// sit on is destroyed then.
TEST_F(FormHealthTest, AFormAtZeroDiesAtOnceAndTheLevelIsLostOnceWhateverReportsIt) {
    auto& robot = health<DamageManagerPlayer>("/Player", 30);
    auto& listener = at("/Player").addComponent<DeathListener>();
    robot.Effect = {"VoltageParticles"};
    // The deer stays hidden here; its hit is a direct call on the component, which kills it all
    // the same.
    auto& deer = health<DamageManagerTurtle>("/deerPlayer", 10);
    frames(2);
    analyticsLabels();

    robot.ApplyDamagePlayer(30);
    EXPECT_TRUE(robot.dead());
    EXPECT_EQ(robot.HP, 0);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(level().completeDelay, 0.0f);
    EXPECT_TRUE(level().fail);
    // A second hit in the same frame and the other form's death report nothing more.
    robot.ApplyDamagePlayer(5);
    // The health stops at 0 and does not go to -5.
    EXPECT_EQ(robot.HP, 0);
    EXPECT_EQ(listener.heard, 1);
    // A hit larger than what is left, 20 on a health of 10, kills just as an exact one does.
    deer.ApplyDamagePlayer(20);
    EXPECT_TRUE(deer.dead());

    // Destruction shows only after a frame, which is why the second hit above could still reach
    // the robot.
    frames(1);
    EXPECT_EQ(engine_->findPath("/Player"), nullptr) << "the form's own object is destroyed";
    int effects = 0;
    // The effect has to be a root object: as a child of the form it would vanish along with it.
    // Only the robot was given one, so a count of 1 also means that the second hit made no other.
    for (SceneObject* root : engine_->roots())
        effects += root->name() == "VoltageParticles";
    EXPECT_EQ(effects, 1);

    // The play scene goes on without the robot: the switcher's handle to it reads empty.
    switchPlayerSc::instance->callOperation("rbToCAr");
    switchPlayerSc::instance->callOperation("rbToTurtle");
    // The level is lost at once, but the failure label and the panel are checked only after the
    // level's own delay, with 0.2 s to spare.
    seconds(level().failDelay + 0.2);
    EXPECT_EQ(failures(), 1);
    EXPECT_TRUE(at("/Canvas/GameOverPanel").activeSelf());
}

// A copy of a walker's three values, filled by position, so the order of the fields matters to the
// braces that build it.
struct SpeedsAt {
    float run, sprint, jump;
};

// Gives the robot a boost of 4 s with an indicator and an effect that both start hidden, and notes
// the normal speeds. The tests then compare against those through expectBoosted() and
// expectNormal().
class RobotBoost : public FormHealthTest {
  protected:
    void SetUp() override {
        // Has to come first: it removes the robot's own health and sets up the bars before a new
        // health is added.
        FormHealthTest::SetUp();
        robot = &health<DamageManagerPlayer>("/Player", 100);
        robot->sprintBoost = 40;
        robot->boostTime = 4;
        auto& indicator = engine_->createObject("BoostIndicator").addComponent<platform::Image>();
        indicator.object().setActive(false);
        robot->boostParent = &indicator;
        voltage = &engine_->createObject("Voltage");
        voltage->setActive(false);
        robot->voltageParticles = voltage;
        frames(2);
        auto& walk = walker("/Player");
        // Taken once the component has started and before any pickup exists.
        normal = {walk.runSpeed, walk.sprintSpeed, walk.jumpHeight};
    }
    SpeedsAt now() {
        auto& walk = walker("/Player");
        return {walk.runSpeed, walk.sprintSpeed, walk.jumpHeight};
    }
    // The three values change in different ways: the run is multiplied by 3, the sprint is
    // replaced by sprintBoost, and the jump gains 10.
    void expectBoosted() {
        EXPECT_TRUE(robot->boostChk);
        EXPECT_FLOAT_EQ(now().run, normal.run * 3);
        EXPECT_FLOAT_EQ(now().sprint, 40.0f);
        EXPECT_FLOAT_EQ(now().jump, normal.jump + 10);
        EXPECT_TRUE(voltage->activeSelf());
        EXPECT_TRUE(robot->boostParent->object().activeSelf());
    }
    void expectNormal() {
        EXPECT_FALSE(robot->boostChk);
        EXPECT_FLOAT_EQ(now().run, normal.run);
        EXPECT_FLOAT_EQ(now().sprint, normal.sprint);
        EXPECT_FLOAT_EQ(now().jump, normal.jump);
        EXPECT_FALSE(voltage->activeSelf());
        EXPECT_FALSE(robot->boostParent->object().activeSelf());
    }

    DamageManagerPlayer* robot = nullptr;
    SceneObject* voltage = nullptr;
    SpeedsAt normal{};
};

TEST_F(RobotBoost, ABoostRaisesTheSpeedsAndTheJumpByTenUntilItsTimeIsUp) {
    SceneObject& boost = pickup("Boost", "/Player");
    frames(3);
    EXPECT_FALSE(boost.activeSelf());
    expectBoosted();
    // Up to three frames of the boost may have passed, 0.05 of 4 s, which leaves the gauge at
    // 0.9875 or more and within the tolerance.
    EXPECT_NEAR(boostBar(), 1.0f, 0.02f);
    seconds(2);
    EXPECT_NEAR(boostBar(), 0.5f, 0.02f);
    // About 4.15 s after the pickup was made, just past the boost's 4 s.
    seconds(2.1);
    expectNormal();
    EXPECT_FLOAT_EQ(boostBar(), 0.0f);
}

// The second pickup comes at about 2.6 s and starts the 4 s afresh, so the boost ends near 6.6 s.
// The check after the 3 s wait falls at about 5.6 s, when the first boost alone would be over, and
// the last one at about 6.8 s.
TEST_F(RobotBoost, ABoostTakenDuringABoostExtendsItAndEndsAtTheNormalSpeeds) {
    pickup("Boost", "/Player");
    frames(3);
    seconds(2.5);
    pickup("Boost", "/Player");
    frames(3);
    expectBoosted(); // raised once, not twice
    EXPECT_NEAR(boostBar(), 1.0f, 0.02f) << "the gauge fills up again";
    seconds(3); // past the first boost's end
    expectBoosted();
    seconds(1.2);
    expectNormal();
}

TEST_F(FormHealthTest, TheDeersBoostRaisesItsRunningSpeedOnly) {
    at("/Player").setActive(false);
    at("/deerPlayer").setActive(true);
    auto& deer = health<DamageManagerTurtle>("/deerPlayer", 100);
    deer.boostTime = 2;
    frames(2);
    // A reference, so later reads see the current speeds, while the values in normal stay as they
    // were before the boost.
    auto& walk = walker("/deerPlayer");
    const SpeedsAt normal{walk.runSpeed, walk.sprintSpeed, walk.jumpHeight};
    pickup("Boost", "/deerPlayer");
    frames(3);
    EXPECT_TRUE(deer.boostChk);
    EXPECT_FLOAT_EQ(walk.runSpeed, normal.run * 3);
    EXPECT_FLOAT_EQ(walk.sprintSpeed, normal.sprint);
    EXPECT_FLOAT_EQ(walk.jumpHeight, normal.jump);
    seconds(2.1);
    EXPECT_FALSE(deer.boostChk);
    EXPECT_FLOAT_EQ(walk.runSpeed, normal.run);
}

// Shows the car with its nitro and boost effects hidden and a boost of 3 s. The flags boostChk and
// NosChk are static, shared by all cars, so they outlive a single test's component.
class CarHealth : public FormHealthTest {
  protected:
    void SetUp() override {
        FormHealthTest::SetUp();
        DamageManagerCar::boostChk = true; // left over from another car: reset when a car starts
        showCar();
        car = &health<DamageManagerCar>("/carPlayer", 100);
        car->CarCamera = &at("/carCmera");
        car->boostTime = 3;
        nos = &engine_->createObject("Nos");
        nos->setActive(false);
        car->NosParticles = nos;
        voltage = &engine_->createObject("CarVoltage");
        voltage->setActive(false);
        car->voltageParticles = voltage;
        auto& button = engine_->createObject("BoostButton").addComponent<platform::Button>();
        car->boostBtn = &button;
        // The component starts in these frames, and that start clears the flag set above.
        frames(2);
    }
    void expectRange(float minimum, float maximum, const char* when) {
        EXPECT_FLOAT_EQ(carCamera().fieldOfViewMin, minimum) << when;
        EXPECT_FLOAT_EQ(carCamera().fieldOfViewMax, maximum) << when;
    }
    platform::VehicleController& vehicle() {
        return *at("/carPlayer").getComponent<platform::VehicleController>();
    }

    DamageManagerCar* car = nullptr;
    SceneObject* nos = nullptr;
    SceneObject* voltage = nullptr;
};

// Letting go sets a fixed range of 50 to 70, not the 55 to 75 the scene began with, so the camera
// does not return to its first state.
TEST_F(CarHealth, TheNitroHoldsTheGasAndWidensTheFieldOfViewUntilLetGo) {
    EXPECT_FALSE(DamageManagerCar::boostChk);
    car->NosFun();
    EXPECT_TRUE(DamageManagerCar::NosChk);
    EXPECT_TRUE(vehicle().gasHeld());
    EXPECT_TRUE(nos->activeSelf());
    expectRange(110, 130, "nitro");
    car->NormalNos();
    EXPECT_FALSE(DamageManagerCar::NosChk);
    EXPECT_FALSE(vehicle().gasHeld());
    EXPECT_FALSE(nos->activeSelf());
    expectRange(50, 70, "after the nitro");

    // A hidden car takes no nitro.
    at("/carPlayer").setActive(false);
    // The flag and the view must both stay as they were; the call does nothing while the car's
    // object is inactive.
    car->NosFun();
    EXPECT_FALSE(DamageManagerCar::NosChk);
    expectRange(50, 70, "hidden car");
}

// The same button handler is tried before, during and at the end of a boost, since its effect
// depends on boostChk.
TEST_F(CarHealth, TheBoostButtonWidensTheViewOnlyWhileBoostedAndTheBoostEndsNarrow) {
    car->boostPress();
    expectRange(55, 75, "not boosted: the scene's own range");
    pickup("Boost", "/carPlayer");
    frames(3);
    EXPECT_TRUE(DamageManagerCar::boostChk);
    EXPECT_TRUE(voltage->activeSelf());
    EXPECT_FALSE(car->boostBtn->interactable);
    EXPECT_NEAR(boostBar(), 1.0f, 0.02f);
    car->boostPress();
    expectRange(110, 130, "boost pressed");
    car->boosUnPress();
    expectRange(50, 70, "boost let go");
    // Pressed and never let go, so the narrow range after the wait has to come from the boost's
    // own end.
    car->boostPress();
    seconds(3.1);
    EXPECT_FALSE(DamageManagerCar::boostChk);
    EXPECT_FALSE(voltage->activeSelf());
    expectRange(50, 70, "boost over");
}

TEST_F(FormHealthTest, TheCarsEngineSoundsAreHiddenAtSoundSettingTwo) {
    for (int sound : {0, 2}) {
        Preferences::Instance().SetSound(sound);
        showCar();
        frames(1); // the car makes its audio group when it first starts
        SceneObject* found = at("/carPlayer").findChild(platform::VehicleController::audioGroupName);
        ASSERT_NE(found, nullptr);
        SceneObject& group = *found;
        // Shown by hand before the health is added, so that a hidden group afterwards is the
        // health component's doing.
        group.setActive(true);
        auto& car = health<DamageManagerCar>("/carPlayer", 100);
        frames(2);
        EXPECT_EQ(car.audioParent.get(), &group);
        EXPECT_EQ(group.activeSelf(), sound != 2) << "sound setting " << sound;
        // Removed so that the next round adds a fresh component, one that starts with the new
        // sound setting already in place.
        engine_->destroy(car);
        frames(1);
    }
}

} // namespace
} // namespace form_health_test

namespace form_health_test {
namespace {

// Uses the game's own prefabs in place of the fixture's made-up pickups, to check that their tags,
// triggers and damage amounts fit the health component.
TEST_F(FormHealthTest, TheGamesPickupsAndOpponentsShotsWorkOnAForm) {
    auto& robot = health<DamageManagerPlayer>("/Player", 1000);
    frames(2);
    // This local hides the fixture's at() for the rest of the test, which is why the forms are
    // looked up through findPath().
    const glm::vec3 at = engine_->findPath("/Player")->position();
    SceneObject* power = engine_->instantiate({"PowerPickup"}, at, {});
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->tag(), "Power");
    frames(3);
    EXPECT_EQ(robot.HP, 500);
    EXPECT_FALSE(power->activeSelf());

    // A missile going off two metres away, and a bullet striking the form.
    SceneObject* missile = engine_->instantiate({"EnemyMissile"}, at + glm::vec3(2, 1, 0), {});
    ASSERT_NE(missile, nullptr);
    // Set off by a direct call instead of a flight; from two metres away it takes 20, from 500 to
    // 480.
    missile->getComponent<DamagePlayer>()->setOff();
    EXPECT_EQ(robot.HP, 480);
    SceneObject* bullet = engine_->instantiate({"EnemyBullet"}, at + glm::vec3(0, 1, -5), {});
    ASSERT_NE(bullet, nullptr);
    // The strike is reported by hand, so the bullet's starting point five metres off does not
    // matter. It takes 5, from 480 to 475.
    bullet->getComponent<DamagePlayer>()->onHit(*engine_->findPath("/Player"), at);
    EXPECT_EQ(robot.HP, 475);

    SceneObject* boost = engine_->instantiate({"BoostPickup"}, at, {});
    ASSERT_NE(boost, nullptr);
    frames(3);
    EXPECT_TRUE(robot.boostChk);

    // The boost and nitro effects keep going while they are shown.
    for (const char* effect : {"VoltageParticles", "NosParticles"}) {
        SceneObject* shown = engine_->instantiate({effect}, at, {});
        ASSERT_NE(shown, nullptr) << effect;
        // Half a second of running, after which an effect that plays only once could have run dry.
        frames(30);
        auto* particles = shown->getComponentInChildren<platform::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << effect;
        EXPECT_TRUE(particles->looping) << effect;
        EXPECT_GT(particles->particleCount(), 0) << effect;
    }
}

} // namespace
} // namespace form_health_test

namespace form_health_test {
namespace {

// The step sound comes at once and its echo object follows for a moment. The echo is timed on real
// time, so it has to appear even with the game clock stopped.
TEST_F(FormHealthTest, TheDeersFootstepEchoesOnRealTimeAndItsSoundsStayQuietAtSettingTwo) {
    at("/Player").setActive(false);
    SceneObject& deerObject = at("/deerPlayer");
    deerObject.setActive(true);
    // The deer's hoof step is the first audio source on its object.
    auto& step = *deerObject.getComponent<platform::AudioSource>();
    ASSERT_EQ(step.clip, "footstep_deer");
    auto& deer = health<DamageManagerTurtle>("/deerPlayer", 100);
    auto& run = engine_->createObject("RunSound").addComponent<platform::AudioSource>();
    run.clip = "footstep_robot";
    // This second source is assigned by hand, whereas ass is left for the component to find by
    // itself.
    deer.ass2 = &run;
    SceneObject& echo = engine_->createObject("Echo");
    echo.setActive(false);
    deer.deerfoot2sound = &echo;
    frames(2);
    EXPECT_EQ(deer.ass.get(), &step) << "its own first audio source";

    // Takes everything off the event queue and returns the clips in the order they were played.
    // Calling it and dropping the result clears the queue.
    auto heard = [&] {
        std::vector<std::string> clips;
        for (const auto& e : engine_->events().drain())
            if (e["kind"] == "sound") clips.push_back(e["clip"].get<std::string>());
        return clips;
    };
    for (int setting : {0, 2}) {
        Preferences::Instance().SetSound(setting);
        heard();
        platform::Time::setScale(0); // paused: the echo still keeps its beat
        deer.FootSound();
        deer.PlayRunSound();
        const std::vector<std::string> expected =
            setting == 2 ? std::vector<std::string>{}
                         : std::vector<std::string>{"footstep_deer", "footstep_robot"};
        EXPECT_EQ(heard(), expected);
        // The echo is still off at 0.2 s, on at 0.3 s and off again at 0.5 s, counted from the
        // step.
        frames(12); // 0.2 s
        EXPECT_FALSE(echo.activeSelf());
        frames(6);
        EXPECT_EQ(echo.activeSelf(), setting != 2) << "sound setting " << setting;
        frames(12);
        EXPECT_FALSE(echo.activeSelf());
        // The time scale is global, so it is put back before the next round and for the code that
        // runs after it.
        platform::Time::setScale(1);
    }
    deer.FootSoundStop();
    deer.StopRunSound();
    EXPECT_FALSE(step.enabled());
    EXPECT_FALSE(run.enabled());
}

} // namespace
} // namespace form_health_test
