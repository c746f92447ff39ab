// The avatar's powers and attacks: the shared kick and stomp cooldown, the colliders each power switches on
// and off, the stomp's shock wave, the kick's damage and reports, the fire buttons by robot, the minigun,
// the projectile sets, the gun's colours and the panels that show which powers the player has.
#include "../level/GameplayFixture.h"
#include "../platform/core/EngineFixture.h"

#include "avatar/DummyPowerHandler.h"
#include "avatar/PlayerBulletHandler.h"
#include "avatar/kickPowerDamage.h"
#include "avatar/materialReplacer.h"
#include "avatar/miniGunFire.h"
#include "avatar/multipleFireWorking.h"
#include "avatar/playerFireEfectSc.h"
#include "avatar/powerHandlerforTFmode.h"
#include "avatar/stompPowerDamage.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/weapons/WeaponLauncher.h"
#include "progress/Preferences.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace powers_test {
namespace {

using platform::SceneObject;

// Base fixture for the power tests. It gives the engine a small content folder of its own and an
// empty scene, so a test sees just the objects it builds through make(), target() and makeForm().
// Time moves only when a test steps frames, which lets checks sit a few hundredths of a second
// either side of an event.
class PowersTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The content must be in place before start() below: the real power templates and the
        // input map are copied from the source tree, and Pellet is written here as a bare named
        // object, enough for a launcher to shoot.
        const std::filesystem::path source = STAGSHIFT_SOURCE_CONTENT_DIR;
        std::filesystem::create_directories(content_.path() / "templates");
        for (const char* name : {"StompFire", "SpellFire", "KickEffect"})
            std::filesystem::copy_file(source / "templates" / (std::string(name) + ".json"),
                                       content_.path() / "templates" / (std::string(name) + ".json"));
        std::filesystem::copy_file(source / "input.json", content_.path() / "input.json");
        templateFile("Pellet", R"({"object": {"name": "Pellet"}})");
        start().loadSceneNow("Empty");
    }

    // Turns seconds into whole frames at 60 a second. The added 0.5 rounds to the nearest frame,
    // so a product that falls just under a whole number does not lose one: 0.55 s is 33 frames and
    // 0.1 s is 6.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine().createObject(name, parent);
    }
    platform::PreferencesStore& store() { return engine().require<platform::PreferencesStore>(); }

    // A target of the powers: a box the size of a robot, with its health.
    DamageManager& target(const std::string& name, const std::string& tag, glm::vec3 at, int hp = 1000) {
        SceneObject& o = make(name);
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<platform::BoxCollider>();
        auto& health = o.addComponent<DamageManager>();
        health.HP = hp;
        return health;
    }
    // Looks at root objects only, so anything spawned below a parent is not counted. An object
    // already marked destroyed is left out even if it is still in the root list.
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* root : engine().roots())
            n += root->name() == name && !root->isDestroyed();
        return n;
    }
};

// One form with its powers, as a scene would wire it: the two cooldown buttons and gauges on the HUD, the
// foot and horn colliders, the kick effect, a spawn point, the camera and a deer to spin.
struct Form {
    // Plain pointers to objects the engine holds, good only while those objects exist. The tests
    // therefore hide a finished form instead of destroying it and build a new one for the next
    // case.
    SceneObject* root;
    playerFireEfectSc* powers;
    platform::Button *kickBtn, *stompBtn;
    platform::Image *kickGauge, *stompGauge;
    platform::SphereCollider *foot, *horn;
    SceneObject *kickEffect, *camera, *deer, *spawnPoint;
};

// Builds a form with its parts and then wires them into the power component. The HUD, the camera
// and the deer are roots of their own, not children of the form, so hiding the form does not hide
// them and their state can still be checked. Callers run one frame after this before they press a
// power.
Form makeForm(platform::Engine& engine, const std::string& name) {
    Form f{};
    f.root = &engine.createObject(name);
    SceneObject& hud = engine.createObject(name + "Hud");
    auto button = [&](const char* n) {
        SceneObject& o = engine.createObject(n, &hud);
        o.addComponent<platform::Image>();
        return &o.addComponent<platform::Button>();
    };
    auto gauge = [&](const char* n) {
        auto& image = engine.createObject(n, &hud).addComponent<platform::Image>();
        // Gauges start empty because the cooldown tests read a fill of 0 as no cooldown running.
        image.setFillAmount(0);
        return &image;
    };
    f.kickBtn = button("KickBtn");
    f.stompBtn = button("StompBtn");
    f.kickGauge = gauge("KickFilling");
    f.stompGauge = gauge("StompFilling");
    auto sphere = [&](const char* n) {
        auto& s = engine.createObject(n, f.root).addComponent<platform::SphereCollider>();
        // The foot and horn start switched off, so a collider found enabled later was switched on
        // by a power.
        s.setTrigger(true);
        s.setEnabled(false);
        return &s;
    };
    f.foot = sphere("Foot");
    f.horn = sphere("Horn");
    f.kickEffect = &engine.createObject("KickEffect", f.root);
    f.kickEffect->setActive(false);
    f.spawnPoint = &engine.createObject("SpawnPoint", f.root);
    // Two units ahead in the form's own space. For an unrotated form at (4, 0, 0) whatever is sent
    // from here must appear at (4, 0, 2), which tells the spawn point apart from the form's
    // origin.
    f.spawnPoint->setLocalPosition({0, 0, 2});
    f.camera = &engine.createObject(name + "Camera");
    f.camera->setPosition({0, 5, -10});
    f.deer = &engine.createObject(name + "Deer");

    playerFireEfectSc& p = f.root->addComponent<playerFireEfectSc>();
    p.footCollider = &f.foot->object();
    p.HornCollider = &f.horn->object();
    p.stompFire = {"StompFire"};
    p.fire = {"SpellFire"};
    p.spawnPos = f.spawnPoint;
    p.kickBtn = f.kickBtn;
    p.StompBtn = f.stompBtn;
    p.kickFilling = f.kickGauge;
    p.StompFilling = f.stompGauge;
    p.turtle = f.deer;
    p.playerCamera = f.camera;
    p.KickEffect = f.kickEffect;
    f.powers = &p;
    return f;
}

// ---- Kick and stomp: one cooldown ----

TEST_F(PowersTest, KickAndStompShareOneCooldownEitherWayRound) {
    // A pointer to the member function lets one body check both powers. Whichever of the two is
    // pressed, both buttons and both gauges have to follow its cooldown.
    struct Case {
        const char* power;
        void (playerFireEfectSc::*press)();
        double cooldown;
    };
    const Case cases[] = {{"kick", &playerFireEfectSc::Kick, 5.0}, {"stomp", &playerFireEfectSc::Stomp, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Form f = makeForm(engine(), std::string("Robot_") + c.power);
        frames(1);
        (f.powers->*c.press)();
        EXPECT_FALSE(f.kickBtn->tap()) << "the kick waits for the cooldown";
        EXPECT_FALSE(f.stompBtn->tap()) << "the stomp waits for the cooldown";

        // The gauges rise with the share of the cooldown gone by: 2.5 s of the kick's 5 s, or 2 s
        // of the stomp's 4 s, is a fill of one half. The tolerance of 0.03 is 0.15 s for the kick
        // and 0.12 s for the stomp.
        seconds(c.cooldown / 2);
        EXPECT_NEAR(f.kickGauge->fillAmount(), 0.5f, 0.03f);
        EXPECT_NEAR(f.stompGauge->fillAmount(), 0.5f, 0.03f);

        // Stops 0.1 s short of the end, at 4.9 s for the kick (fill 0.98) and 3.9 s for the stomp
        // (fill 0.975). Both are above the 0.95 asked for while the buttons are still locked.
        seconds(c.cooldown / 2 - 0.1);
        EXPECT_FALSE(f.kickBtn->interactable);
        EXPECT_FALSE(f.stompBtn->interactable);
        EXPECT_GT(f.kickGauge->fillAmount(), 0.95f);

        seconds(0.2);
        EXPECT_EQ(f.kickGauge->fillAmount(), 0.0f);
        EXPECT_EQ(f.stompGauge->fillAmount(), 0.0f);
        // makeForm() gives these buttons no click handler, so a tap here shows that the button
        // accepts input again without starting another cooldown.
        EXPECT_TRUE(f.kickBtn->tap());
        EXPECT_TRUE(f.stompBtn->tap());
        seconds(1);
        EXPECT_EQ(f.kickGauge->fillAmount(), 0.0f) << "no tween fills a gauge after its cooldown";
        f.root->setActive(false);
    }
}

TEST_F(PowersTest, HidingTheFormMidCooldownGivesTheButtonsBackWithEmptyGaugesForGood) {
    for (auto press : {&playerFireEfectSc::Kick, &playerFireEfectSc::Stomp}) {
        Form f = makeForm(engine(), "Robot");
        frames(1);
        (f.powers->*press)();
        // After 1.5 s the fill is 0.3 for the kick and 0.375 for the stomp, so the assertion below
        // proves that a cooldown really is running when the form is hidden.
        seconds(1.5);
        ASSERT_GT(f.kickGauge->fillAmount(), 0.2f);

        f.root->setActive(false);
        EXPECT_TRUE(f.kickBtn->interactable);
        EXPECT_TRUE(f.stompBtn->interactable);
        EXPECT_EQ(f.kickGauge->fillAmount(), 0.0f);
        EXPECT_EQ(f.stompGauge->fillAmount(), 0.0f);
        // The flag is static and so would outlive the hidden form. 1.5 s into a stomp its spin
        // window is already open, so hiding the form has to clear the flag, or it would stay
        // raised with nothing left to lower it.
        EXPECT_FALSE(playerFireEfectSc::stomp);
        // Longer than what was left of either cooldown, 3.5 s for the kick and 2.5 s for the
        // stomp, so a tween or timer that had survived the hiding would show itself by now.
        seconds(5);
        EXPECT_EQ(f.kickGauge->fillAmount(), 0.0f) << "the gauges' tweens stopped with the form";
        EXPECT_EQ(f.stompGauge->fillAmount(), 0.0f);
        EXPECT_TRUE(f.kickBtn->interactable) << "the stopped cooldown does not come back later";

        f.root->setActive(true);
        EXPECT_FALSE(f.foot->enabled()) << "the form comes back without a live foot";
        EXPECT_FALSE(f.kickEffect->activeSelf());
        f.root->setActive(false);
    }
}

TEST_F(PowersTest, APowerOfAHiddenFormDoesNothing) {
    Form f = makeForm(engine(), "Robot");
    frames(1);
    f.root->setActive(false);
    // The powers are called directly, past the buttons, so the refusal has to come from the power
    // component itself.
    for (auto press : {&playerFireEfectSc::Kick, &playerFireEfectSc::Stomp, &playerFireEfectSc::SpeelFire,
                       &playerFireEfectSc::DeetKick, &playerFireEfectSc::DeerHIt})
        (f.powers->*press)();
    // Long enough for the delayed effects to have appeared: the stomp's wave leaves 0.6 s after
    // its press and the spell's flame before 1.45 s. Checking at once would pass even if they were
    // still on their way.
    seconds(2);
    EXPECT_TRUE(f.kickBtn->interactable);
    EXPECT_TRUE(f.stompBtn->interactable);
    EXPECT_FALSE(f.foot->enabled());
    EXPECT_EQ(objectsNamed("StompFire") + objectsNamed("SpellFire"), 0);
}

// ---- The damage colliders' windows ----

TEST_F(PowersTest, EachPowerKeepsItsDamageColliderLiveOnlyForItsWindow) {
    // The horn flag picks which of the two colliders should go live; the other must stay off
    // throughout. The times are bounds that the steps below approach from both sides.
    struct Case {
        const char* power;
        void (playerFireEfectSc::*press)();
        bool horn;
        double on, off; // seconds after the press
    };
    const Case cases[] = {
        {"kick", &playerFireEfectSc::Kick, false, 0.0, 1.2},
        {"deer kick", &playerFireEfectSc::DeetKick, false, 0.0, 1.7},
        {"horn hit", &playerFireEfectSc::DeerHIt, true, 0.2, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Form f = makeForm(engine(), "Deer");
        frames(1);
        platform::SphereCollider* live = c.horn ? f.horn : f.foot;
        platform::SphereCollider* idle = c.horn ? f.foot : f.horn;
        (f.powers->*c.press)();
        // A delayed collider is checked on both sides of its start: the horn at 0.15 s, still off,
        // and at 0.25 s, on. A power that starts at once gets a single frame.
        if (c.on > 0) {
            seconds(c.on - 0.05);
            EXPECT_FALSE(live->enabled()) << "not yet";
            seconds(0.1);
        } else {
            frames(1);
        }
        EXPECT_TRUE(live->enabled());
        EXPECT_FALSE(idle->enabled());
        // Lands just inside the end of the window, and the next 0.1 s crosses it. The horn is seen
        // live at 0.25 + 0.4 = 0.65 s and off at 0.75 s. For the kick the one frame stepped above
        // counts too, giving about 1.12 s and 1.22 s around its end at 1.2 s.
        seconds(c.off - c.on - 0.1);
        EXPECT_TRUE(live->enabled()) << "still live just before its end";
        seconds(0.1);
        EXPECT_FALSE(live->enabled());
        f.root->setActive(false);
    }
}

TEST_F(PowersTest, TheKickShowsItsEffectUntilTheFootGoesQuiet) {
    Form f = makeForm(engine(), "Robot");
    frames(1);
    f.powers->Kick();
    EXPECT_TRUE(f.kickEffect->activeSelf());
    // The effect ends with the foot's window of 1.2 s, so it is looked at just before, at 1.15 s,
    // and just after, at 1.25 s.
    seconds(1.15);
    EXPECT_TRUE(f.kickEffect->activeSelf());
    seconds(0.1);
    EXPECT_FALSE(f.kickEffect->activeSelf());
}

TEST_F(PowersTest, StompAndDeerKickSoundUnlessTheSoundSettingIsOff) {
    Form f = makeForm(engine(), "Robot");
    auto sound = [&](const char* n) {
        auto& s = make(n, f.root).addComponent<platform::AudioSource>();
        s.clip = "hit";
        return &s;
    };
    f.powers->stompSound = sound("StompSound");
    f.powers->deerKickSound = sound("DeerKickSound");
    frames(1);
    // Of the three settings only 2 silences the sounds; 0 and 1 both let them play.
    for (const int setting : {0, 1, 2}) {
        SCOPED_TRACE(setting);
        Preferences::Instance().SetSound(setting);
        // Throws away the events logged so far, so the second drain holds just what these three
        // presses caused.
        engine().events().drain();
        f.powers->Stomp();
        f.powers->DeetKick();
        f.powers->DeetKick();
        const auto events = engine().events().drain();
        // Counts sound events by the path of the object they came from, which keeps the stomp's
        // sound and the deer kick's apart although both use the same clip. Two deer kicks in a row
        // must give two sounds, since that power has no cooldown.
        auto played = [&](const platform::AudioSource* source) {
            int n = 0;
            for (const auto& e : events)
                n += e["kind"] == "sound" && e["source"] == source->object().path();
            return n;
        };
        EXPECT_EQ(played(f.powers->stompSound.get()), setting == 2 ? 0 : 1);
        EXPECT_EQ(played(f.powers->deerKickSound.get()), setting == 2 ? 0 : 2);
        // Outlasts the stomp's 4 s and the deer kick's 1.7 s, so no power is still running when
        // the next setting is tried.
        seconds(5);
    }
}

TEST_F(PowersTest, TheSpellSendsItsFlameFromTheSpawnPointForTwoSeconds) {
    Form f = makeForm(engine(), "Robot");
    f.root->setPosition({-3, 0, 1});
    frames(1);
    f.powers->SpeelFire();
    f.powers->SpeelFire(); // no cooldown: a second spell runs beside the first
    // The flame appears between 1.35 s and 1.45 s after the press. It is still there at 3.35 s and
    // gone at 3.55 s, which fits a life of two seconds.
    seconds(1.35);
    EXPECT_EQ(objectsNamed("SpellFire"), 0);
    seconds(0.1);
    ASSERT_EQ(objectsNamed("SpellFire"), 2);
    // Both flames must sit at the spawn point's world position. With the form moved to (-3, 0, 1)
    // that is (-3, 0, 3), so a flame placed by local coordinates would fail.
    for (SceneObject* root : engine().roots())
        if (root->name() == "SpellFire") {
            EXPECT_EQ(root->position(), f.spawnPoint->position());
            EXPECT_NE(root->getComponentInChildren<platform::ParticleSystem>(), nullptr);
        }
    seconds(1.9);
    EXPECT_EQ(objectsNamed("SpellFire"), 2);
    seconds(0.2);
    EXPECT_EQ(objectsNamed("SpellFire"), 0);
    EXPECT_TRUE(f.kickBtn->interactable) << "the spell leaves the kick and stomp alone";
}

TEST_F(PowersTest, TheKickEffectTemplateWaitsHiddenUnderTheFoot) {
    SceneObject* effect = engine().instantiate({"KickEffect"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    // The template is stored inactive, so a fresh copy shows nothing until a kick switches it on.
    // Particles are counted only after it has been activated and given a few frames to emit.
    EXPECT_FALSE(effect->activeSelf());
    auto* sparks = effect->getComponent<platform::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    effect->setActive(true);
    frames(3);
    EXPECT_GT(sparks->particleCount(), 0);
}

// ---- The stomp ----

TEST_F(PowersTest, TheStompShakesTheCameraSendsTheWaveAndSpinsTheDeerInItsWindow) {
    Form f = makeForm(engine(), "Robot");
    f.root->setPosition({4, 0, 0});
    frames(1);
    // Taken before the press, so it serves both as the sign that the shake has begun, once the
    // position differs, and as the place the camera must return to exactly.
    const glm::vec3 cameraHome = f.camera->position();
    f.powers->Stomp();
    seconds(0.55);
    EXPECT_EQ(objectsNamed("StompFire"), 0);
    EXPECT_EQ(f.camera->position(), cameraHome);
    seconds(0.1);
    ASSERT_EQ(objectsNamed("StompFire"), 1) << "the wave leaves 0.6 s after the press";
    SceneObject* wave = nullptr;
    for (SceneObject* root : engine().roots())
        if (root->name() == "StompFire") wave = root;
    EXPECT_EQ(wave->position(), f.spawnPoint->position());
    // The wave and the spin are separate steps: at 0.65 s the wave is out, but the static flag
    // that marks the deer's spin window is still down.
    EXPECT_FALSE(playerFireEfectSc::stomp);
    const glm::quat still = f.deer->rotation();
    seconds(0.3);
    EXPECT_NE(f.camera->position(), cameraHome) << "the camera shakes";
    EXPECT_EQ(f.deer->rotation(), still) << "no spin before the window opens";

    seconds(0.3); // 1.25 s after the press
    EXPECT_TRUE(playerFireEfectSc::stomp);
    const glm::quat before = f.deer->rotation();
    // 70 degrees in six frames is a rate of 700 degrees a second. The short step matters, because
    // the angle between two rotations does not show whole turns.
    frames(6); // 0.1 s: 70 degrees about the vertical
    // Undoing the earlier rotation leaves just the turn made in between, whatever way the deer
    // faced before.
    const glm::quat turn = glm::inverse(before) * f.deer->rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 70.0f, 0.5f);
    // A quaternion and its negative are the same rotation, so the axis may come out pointing up or
    // down; only its being vertical is checked.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-3f);

    // The window closes together with the 4 s cooldown: the flag is still up at 3.9 s, and at 4.1
    // s it is down and the stomp button is free again.
    seconds(2.55); // 3.9 s
    EXPECT_TRUE(playerFireEfectSc::stomp);
    seconds(0.2);
    EXPECT_FALSE(playerFireEfectSc::stomp);
    EXPECT_TRUE(f.stompBtn->interactable);
    const glm::quat stopped = f.deer->rotation();
    frames(10);
    EXPECT_EQ(f.deer->rotation(), stopped);
    EXPECT_EQ(f.camera->position(), cameraHome) << "the shake puts the camera back";
}

TEST_F(PowersTest, TheWaveGrowsByThreeAFrameAndStopsAtTheFirstRadiusOfTenOrMore) {
    SceneObject& wave = make("Wave");
    wave.addComponent<platform::RigidBody>().setKinematic(true);
    auto& sphere = wave.addComponent<platform::SphereCollider>();
    sphere.setTrigger(true);
    // Starting from 0 makes the steps easy to follow. The wave adds 3 while the radius is below
    // 10, so 9 still grows to 12, and 12 then stays. The limit decides when growth stops and does
    // not cap the radius.
    sphere.setRadius(0);
    wave.addComponent<stompPowerDamage>().collider = &sphere;
    std::vector<float> radii;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        radii.push_back(sphere.radius());
    }
    EXPECT_EQ(radii, (std::vector<float>{3, 6, 9, 12, 12}));
}

TEST_F(PowersTest, TheStompFireTemplateSwellsItsRingAndGoesAfterFiveSeconds) {
    SceneObject* wave = engine().instantiate({"StompFire"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(wave, nullptr);
    auto* damage = wave->getComponent<stompPowerDamage>();
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(damage->collider.get(), nullptr);
    EXPECT_TRUE(damage->collider->isTrigger());
    EXPECT_EQ(damage->collider->radius(), 0.5f);
    SceneObject* ring = damage->softShiedRadius.get();
    ASSERT_NE(ring, nullptr);
    // The template's sphere starts at 0.5, so four frames give 3.5, 6.5, 9.5 and 12.5; since 9.5
    // is still under 10, the last step is taken. These values are exact in a float, so a plain
    // equality check is enough.
    frames(4);
    EXPECT_EQ(damage->collider->radius(), 12.5f);
    EXPECT_TRUE(ring->getComponent<platform::ParticleSystem>()->playing());
    seconds(0.4);
    EXPECT_EQ(ring->localScale(), glm::vec3(1)) << "the ring swells from 0.5 s on";
    // The ring grows far more slowly than the damage sphere, which is full after four frames. The
    // ring passes 2.5 by about 1.9 s and has reached its final scale of 6 by about 3.2 s.
    seconds(1.4);
    EXPECT_GT(ring->localScale().x, 2.5f);
    seconds(1.3);
    EXPECT_NEAR(ring->localScale().x, 6.0f, 1e-4f);
    seconds(1.8); // 4.9 s
    EXPECT_EQ(objectsNamed("StompFire"), 1);
    seconds(0.2);
    EXPECT_EQ(objectsNamed("StompFire"), 0);
}

TEST_F(PowersTest, TheWaveHurtsEachOpponentOncePerEntryWhileItLives) {
    DamageManager& inside = target("Inside", "Enemy", {2, 0, 0});
    DamageManager& untagged = target("Crate", "Untagged", {3, 0, 0});
    DamageManager& sniper = target("Sniper", "sniper", {0, 0, 3});
    // A car whose tagged collider is a part below the object that carries its health.
    SceneObject& car = make("TrafficCar");
    car.setPosition({-3, 0, 0});
    // The health sits on the car while the tag and the collider sit on its child. The wave touches
    // the child, so it has to look upward from there to find what to hurt.
    auto& carHealth = car.addComponent<DamageManager>();
    carHealth.HP = 1000;
    SceneObject& body = make("Body", &car);
    body.setTag("traffic");
    body.addComponent<platform::BoxCollider>();
    frames(1);

    SceneObject* wave = engine().instantiate({"StompFire"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(wave, nullptr);
    seconds(0.5);
    EXPECT_EQ(inside.HP, 900);
    EXPECT_EQ(sniper.HP, 900);
    EXPECT_EQ(carHealth.HP, 900) << "the health of a tagged part's parent";
    EXPECT_EQ(untagged.HP, 1000);
    seconds(1);
    EXPECT_EQ(inside.HP, 900) << "once per entry, not per step";

    // 40 units is well outside the full radius of 12.5. The 0.2 s on each side gives physics time
    // to see the target leave and then come back, which makes the return a new entry.
    inside.object().setPosition({40, 0, 0});
    seconds(0.2);
    inside.object().setPosition({2, 0, 0});
    seconds(0.2);
    EXPECT_EQ(inside.HP, 800) << "a second entry is a second hit";

    // Placed 8 units out, inside the grown sphere, so it enters without crossing the edge and
    // without the sphere growing over it. It must still take its one hit of 100.
    DamageManager& late = target("Late", "Enemy", {8, 0, 0});
    seconds(0.5); // 2.4 s: the sphere has long been at full size
    EXPECT_EQ(late.HP, 900);

    seconds(2.4); // 4.8 s: the wave still lives
    EXPECT_EQ(objectsNamed("StompFire"), 1);
    seconds(0.3);
    EXPECT_EQ(objectsNamed("StompFire"), 0);
    // Stands where the wave was, after the wave has gone; full health shows that no damage area is
    // left behind.
    DamageManager& afterwards = target("Afterwards", "Enemy", {1, 0, 0});
    seconds(0.5);
    EXPECT_EQ(afterwards.HP, 1000);
}

// ---- The kick's damage ----

class KickDamageTest : public PowersTest {
  protected:
    // The kick's damaging foot: a trigger sphere moving with the form's kinematic body, or a solid one on a
    // dynamic body (so a touch is a collision).
    kickPowerDamage& foot(bool trigger) {
        // The foot is made at the origin, so callers must move it before they step a frame or it
        // may touch something there. Gravity is off so that the dynamic version does not fall away
        // from its target.
        SceneObject& o = make("Foot");
        auto& body = o.addComponent<platform::RigidBody>();
        body.setUseGravity(false);
        body.setKinematic(trigger);
        auto& sphere = o.addComponent<platform::SphereCollider>();
        sphere.setTrigger(trigger);
        return o.addComponent<kickPowerDamage>();
    }
};

TEST_F(KickDamageTest, AKickOnAnythingElseMarksTheShotForOneAndAHalfSecondsAndHurtsNothing) {
    // Any value other than 0 and 1 will do here: reading 0 after one frame then proves that the
    // component wrote it at start, rather than the key just being empty.
    store().setInt("shot", 7);
    DamageManager& crate = target("Crate", "Untagged", {0, 0, 0});
    kickPowerDamage& kick = foot(true);
    kick.object().setPosition({30, 0, 0});
    frames(1);
    EXPECT_EQ(store().getInt("shot"), 0) << "stored 0 when it starts";
    kick.object().setPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_EQ(store().getInt("shot"), 1);
    // Three frames plus 1.4 s is 1.45 s after the foot was moved, so the mark still stands.
    // Another 0.2 s gives 1.65 s, past its end.
    seconds(1.4);
    EXPECT_EQ(store().getInt("shot"), 1);
    seconds(0.2);
    EXPECT_EQ(store().getInt("shot"), 0);
    EXPECT_EQ(crate.HP, 1000);
}

TEST_F(KickDamageTest, AKickDeals1000ByTriggerAndByCollision) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        // 1500 health lets the car survive a kick of 1000, so its remaining 500 can be read
        // afterwards.
        DamageManager& car = target("Car", "traffic", {0, 0, 0}, 1500);
        kickPowerDamage& kick = foot(trigger);
        kick.object().setPosition({0.6f, 0, 0});
        seconds(0.1);
        EXPECT_EQ(car.HP, 500);
        // The next pass uses the same spot. Both objects go, and a frame is run for the removal to
        // take effect, so an old body cannot touch the new pair.
        engine().destroy(car.object());
        engine().destroy(kick.object());
        frames(1);
    }
}

// The reports by play mode go to the real level controller of the play scene.
class KickReportTest : public GameplayTest {
  protected:
    DamageManager& enemy(int reward) {
        SceneObject& o = engine_->createObject("KickedEnemy");
        o.setTag("Enemy");
        // kick() puts its foot 0.6 beside this point, so the two positions have to be changed
        // together.
        o.setPosition({500, 0, 500});
        o.addComponent<platform::BoxCollider>();
        auto& health = o.addComponent<DamageManager>();
        // Enough health to survive the kick, so a counter's rise comes from the kick's own report
        // and not from the opponent's death.
        health.HP = 5000;
        health.destroyReward = reward;
        return health;
    }
    void kick(bool trigger) {
        SceneObject& o = engine_->createObject("KickFoot");
        o.setPosition({500.6f, 0, 500});
        auto& body = o.addComponent<platform::RigidBody>();
        body.setUseGravity(false);
        body.setKinematic(trigger);
        o.addComponent<platform::SphereCollider>().setTrigger(trigger);
        o.addComponent<kickPowerDamage>();
        seconds(0.1);
    }
};

TEST_F(KickReportTest, EachModeCountsTheKickedOpponentOnItsOwnCounter) {
    struct Case {
        const char* name;
        int mode;
        bool trigger;
        // A function rather than a stored value, because each mode counts on a different member of
        // the level controller and the counter is read both before and after the kick.
        std::function<int(GameManager&)> counter;
        int expected; // the counter's rise, for an enemy worth 3
    };
    const Case cases[] = {
        {"LM: a kill", PlayMode::LM, true, [](GameManager& gm) { return gm.number; }, 1},
        {"TM: its reward", PlayMode::TM, true, [](GameManager& gm) { return gm._scroeee; }, 3},
        {"free mode: a kill", PlayMode::Free, true, [](GameManager& gm) { return gm.newnum; }, 1},
        {"mission, trigger: toward the target", PlayMode::Mission, true,
         [](GameManager& gm) { return gm.AchiveTarget; }, 3},
        {"mission, collision: shown only", PlayMode::Mission, false,
         [](GameManager& gm) { return gm.AchiveTarget; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new engine and level, so counters and the kicked opponent of the
        // previous mode cannot leak in. The rise is still measured as a difference, so the
        // starting value does not matter.
        engine_.reset();
        GameManager& gm = play(c.mode, 1);
        gm.totalTarget = 100;
        DamageManager& target = enemy(3);
        const int before = c.counter(gm);
        kick(c.trigger);
        EXPECT_EQ(c.counter(gm) - before, c.expected);
        // The opponent is still alive with 5000 - 1000 = 4000, so the modes that count a kill
        // count the kick itself.
        EXPECT_EQ(target.HP, 4000);
        // A solid foot in mission mode leaves the target count alone and only writes the reward on
        // the screen, so for this case the text is the sole sign of the report.
        if (c.mode == PlayMode::Mission && !c.trigger) {
            ASSERT_TRUE(gm.scoreText);
            EXPECT_EQ(gm.scoreText->text, "+3");
        }
    }
}

// A stomp's wave reports nothing itself: in mission mode the opponent it finishes counts toward the target
// on its death, once, or a level whose last opponent fell to a stomp could never be won.
TEST_F(KickReportTest, AStompKillCountsTowardTheMissionTargetOnce) {
    GameManager& gm = play(PlayMode::Mission, 1);
    gm.totalTarget = 100;
    DamageManager& target = enemy(30);
    // A wave takes 100, so the first leaves 50 and the second kills.
    target.HP = 150; // two waves
    // The kill destroys the object, so the reference above must not be used after the loop. The
    // handle turns false instead, and the position is copied now for the same reason.
    const platform::ObjectRef fallen(&target.object());
    const glm::vec3 at = target.object().position();
    const int before = gm.AchiveTarget;
    for (int wave = 0; wave < 2; ++wave) {
        ASSERT_NE(engine_->instantiate({"StompFire"}, at, glm::quat(1, 0, 0, 0)), nullptr);
        // Longer than a wave's five seconds, so the first is gone before the second is made and
        // each hits the target once.
        seconds(5.5);
    }
    EXPECT_FALSE(fallen) << "the second wave kills it";
    EXPECT_EQ(gm.AchiveTarget - before, 30);
}

// ---- Weapons by robot ----

class FireTest : public PowersTest {
  protected:
    void SetUp() override {
        PowersTest::SetUp();
        SceneObject& o = make("Weapons");
        fire_ = &o.addComponent<multipleFireWorking>();
        // The order carries meaning: four colours for the robot, then four for the car, then four
        // for the deer, always Brown, Blue, Green, Red. An index is the form's first slot plus the
        // robot id, so the blue car is 4 + 1 = 5. The test below computes its expectations from
        // this layout.
        multipleFireWorking::Launchers* arrays[12] = {
            &fire_->BrownRobot,  &fire_->BlueRobot,  &fire_->GreenRobot,  &fire_->RedRobot,
            &fire_->BrownCar,    &fire_->BlueCar,    &fire_->GreenCar,    &fire_->RedCar,
            &fire_->BrownTurtle, &fire_->BlueTurtle, &fire_->GreenTurtle, &fire_->RedTurtle};
        for (int a = 0; a < 12; ++a)
            for (int i = 0; i < 2; ++i) {
                // Two launchers in each set, so firing a whole set shows as two shots and a set
                // that fired just one launcher would be noticed.
                auto& launcher = make("Launcher" + std::to_string(a) + "_" + std::to_string(i), &o)
                                     .addComponent<platform::WeaponLauncher>();
                launcher.projectile = {"Pellet"};
                arrays[a]->push_back(&launcher);
                launchers_[a].push_back(&launcher);
            }
        frames(1);
    }
    // Shots of each of the twelve arrays since the last call.
    std::array<int, 12> shotsSince() {
        std::array<int, 12> out{};
        // The counts are cumulative, so the total from the last call is subtracted before it is
        // replaced. A launcher not met before reads as 0, because looking it up in the map creates
        // a zero entry.
        for (int a = 0; a < 12; ++a) {
            for (auto* l : launchers_[a])
                out[a] += l->shots() - seen_[l];
            for (auto* l : launchers_[a])
                seen_[l] = l->shots();
        }
        return out;
    }
    multipleFireWorking* fire_ = nullptr;
    std::array<std::vector<platform::WeaponLauncher*>, 12> launchers_;
    std::map<platform::WeaponLauncher*, int> seen_;
};

TEST_F(FireTest, EachFormsFireButtonShootsTheSelectedRobotsSetOnly) {
    struct Form {
        const char* name;
        void (multipleFireWorking::*fire)();
        int firstArray; // Brown; Blue, Green and Red follow
    };
    const Form forms[] = {{"robot", &multipleFireWorking::FireFunction, 0},
                          {"car", &multipleFireWorking::FireFunctionCar, 4},
                          {"deer", &multipleFireWorking::FireFunctionTurtle, 8}};
    for (const Form& form : forms)
        for (const int id : {0, 1, 2, 3, 4, 5, -1, 99}) {
            SCOPED_TRACE(std::string(form.name) + " robot " + std::to_string(id));
            Preferences::Instance().SetCarId(id);
            std::invoke(form.fire, *fire_);
            std::array<int, 12> expected{};
            // Ids 0 to 3 pick a set; 4, 5, -1 and 99 leave all twelve at zero, so for those the
            // button must fire nothing. Comparing the whole array also catches shots from another
            // colour or another form.
            if (id >= 0 && id <= 3) expected[static_cast<std::size_t>(form.firstArray + id)] = 2;
            EXPECT_EQ(shotsSince(), expected);
            seconds(0.5); // past every launcher's rate of fire
        }
}

TEST_F(PowersTest, TheMinigunFiresWhileFire4IsHeldAndStopsWhenLetGo) {
    SceneObject& gun = make("Minigun");
    auto& launcher = gun.addComponent<platform::WeaponLauncher>();
    launcher.projectile = {"Pellet"};
    launcher.fireRate = 10;
    auto& minigun = gun.addComponent<miniGunFire>();
    // A minigun with no launcher beside it runs through the same frames, the held button included,
    // and has to get through them with nothing to fire.
    SceneObject& bare = make("BareMinigun");
    bare.addComponent<miniGunFire>();
    frames(1);
    EXPECT_EQ(minigun.weapon.get(), &launcher) << "found beside it at start";
    seconds(0.5);
    EXPECT_EQ(launcher.shots(), 0);

    ASSERT_TRUE(platform::Input::press("Fire4"));
    seconds(1);
    // At 10 shots a second, one second gives about 10. One either way is allowed, because the
    // first and last shots may fall on different sides of the measured second.
    EXPECT_GE(launcher.shots(), 9);
    EXPECT_LE(launcher.shots(), 11) << "the launcher keeps its rate of fire";
    platform::Input::release("Fire4");
    // One frame for the gun to see the release before the count is taken; after that a full second
    // must add nothing.
    frames(1);
    const int shots = launcher.shots();
    seconds(1);
    EXPECT_EQ(launcher.shots(), shots);
}

TEST_F(PowersTest, TheProjectileSetOfTheSelectedRobotShowsAloneAndOtherIdsChangeNothing) {
    SceneObject& holder = make("Bullets");
    // Hidden while it is being wired, because the handler makes its choice when it becomes active.
    // Switching the holder off and on again is how the test makes it choose anew.
    holder.setActive(false);
    auto& handler = holder.addComponent<PlayerBulletHandler>();
    std::vector<SceneObject*> sets;
    for (platform::ObjectRef* field : {&handler.bullet1, &handler.bullet2, &handler.bullet3, &handler.bullet4,
                                       &handler.bullet5, &handler.bullet6}) {
        sets.push_back(&make("Set" + std::to_string(sets.size() + 1)));
        *field = sets.back();
    }
    auto shown = [&] {
        std::vector<bool> out;
        for (SceneObject* s : sets)
            out.push_back(s->activeSelf());
        return out;
    };
    for (const int id : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(id);
        Preferences::Instance().SetCarId(id);
        holder.setActive(true);
        std::vector<bool> expected(6, false);
        // Ids count from 0 and the fields from 1, so id 0 shows bullet1 and id 5 shows bullet6.
        expected[static_cast<std::size_t>(id)] = true;
        EXPECT_EQ(shown(), expected);
        holder.setActive(false);
    }
    // The loop ended on id 5, which left the sixth set showing. With the first and fourth added,
    // three sets show at once, a mix the handler would not make itself, so either hiding all sets
    // or picking one for an unknown id would change it.
    sets[0]->setActive(true);
    sets[3]->setActive(true);
    const std::vector<bool> mixed = shown();
    for (const int id : {-1, 6, 42}) {
        SCOPED_TRACE(id);
        Preferences::Instance().SetCarId(id);
        holder.setActive(true);
        EXPECT_EQ(shown(), mixed);
        holder.setActive(false);
    }
}

TEST_F(PowersTest, TheGunWearsTheSelectedRobotsColoursAndAnIdOutsideTheTableChangesNothing) {
    SceneObject& gun = make("Gun");
    gun.setActive(false);
    auto& renderer = gun.addComponent<platform::MeshRenderer>();
    renderer.mesh = "box";
    auto material = [](std::string name, float red) {
        platform::Material m;
        m.name = std::move(name);
        m.color = {red, 0, 0, 1};
        return m;
    };
    renderer.materials = {material("plain", 0.5f)};
    auto& replacer = gun.addComponent<materialReplacer>();
    for (int i = 0; i < 4; ++i)
        replacer.gunMaterials.push_back(material("gun" + std::to_string(i), 0.1f * static_cast<float>(i)));
    // The order matters: 3 comes last, so gun3 is what the gun wears when the ids outside the
    // table are tried next.
    for (const int id : {2, 0, 3}) {
        Preferences::Instance().SetCarId(id);
        gun.setActive(true);
        EXPECT_EQ(renderer.materials.at(0).name, "gun" + std::to_string(id));
        gun.setActive(false);
    }
    // The table has four entries, so 4 is the first id past its end and -1 the first below its
    // start.
    for (const int id : {4, -1, 5}) {
        SCOPED_TRACE(id);
        Preferences::Instance().SetCarId(id);
        gun.setActive(true);
        EXPECT_EQ(renderer.materials.at(0).name, "gun3") << "the last colours stay";
        gun.setActive(false);
    }
}

// ---- Which powers the player has ----

TEST_F(PowersTest, PowerButtonsOfTheTmCampaignAndFreeMode) {
    struct Case {
        int mode;
        bool deer, robot, car;
    };
    const Case cases[] = {{PlayMode::TM, true, false, false},
                          {PlayMode::Free, true, true, true},
                          {PlayMode::Mission, false, false, false},
                          {PlayMode::LM, false, false, false},
                          {PlayMode::Story, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SceneObject& o = make("PowerHandler");
        auto& handler = o.addComponent<powerHandlerforTFmode>();
        // Adds two hidden buttons to a list, so a button seen active later was switched on by
        // powerEnabler(), and a handler that treated just the first of a list would be caught.
        auto button = [&](std::vector<platform::ObjectRef>& list, const std::string& name) {
            for (int i = 0; i < 2; ++i) {
                SceneObject& b = make(name + std::to_string(i));
                b.setActive(false);
                list.push_back(&b);
            }
        };
        button(handler.deerpowers, "Deer");
        button(handler.robotPoers, "Robot");
        button(handler.carpowers, "Car");
        frames(1);
        EXPECT_EQ(powerHandlerforTFmode::instance.get(), &handler);
        // The mode is stored after the handler has started and just before the call, so
        // powerEnabler() has to read it when it is called and not keep one from its start.
        Preferences::Instance().SetMode(c.mode);
        handler.powerEnabler();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(handler.deerpowers[i]->activeSelf(), c.deer);
            EXPECT_EQ(handler.robotPoers[i]->activeSelf(), c.robot);
            EXPECT_EQ(handler.carpowers[i]->activeSelf(), c.car);
        }
        // Removes this handler and runs a frame before the next pass makes its own, which must
        // then become the shared instance.
        engine().destroy(o);
        frames(1);
    }
}

// Pressing Play on the level-start panel of free mode shows every form's power buttons.
TEST_F(GameplayTest, TheLevelStartPanelShowsThePowerButtonsOfFreeMode) {
    startEngine();
    // Stored before the scene is loaded, so the level and its start panel come up in free mode.
    Preferences::Instance().SetMode(PlayMode::Free);
    engine_->loadSceneNow("GamePlay");
    frames(1);
    const char* buttons[] = {"/Canvas/Hud/DeerControls/Powers/Deer0", "/Canvas/Hud/RobotControls/Powers/Robot0",
                             "/Canvas/Hud/CarControls/Boosts/Powers/Car0"};
    for (const char* b : buttons)
        EXPECT_FALSE(at(b).activeSelf()) << b << " waits for the panel";
    startFromPanel();
    for (const char* b : buttons)
        EXPECT_TRUE(at(b).activeSelf()) << b;
}

class PowersOverviewTest : public PowersTest {
  protected:
    // The overview as a menu holds it: hidden until opened, every lock placeholder and detail panel shown.
    void SetUp() override {
        PowersTest::SetUp();
        panel_ = &make("PowersPanel");
        // The panel is hidden before the handler is added, so the handler does not evaluate the
        // powers until open() activates it with a mode and level stored.
        panel_->setActive(false);
        handler_ = &panel_->addComponent<DummyPowerHandler>();
        // rows() hands out pointers to the handler's own fields, so assigning through them here
        // wires the handler itself.
        for (const auto& [key, lock, detail] : rows()) {
            *lock = &make(std::string("lock_") + key, panel_);
            *detail = &make(std::string("detail_") + key, panel_);
        }
    }
    struct Row {
        const char* key;
        platform::ObjectRef* lock;
        platform::ObjectRef* detail;
    };
    // The single table that ties a stored key to its lock and detail panel. The strings built by
    // open() and storedFlags() follow its order, so the expected texts in the tests depend on it
    // too.
    std::vector<Row> rows() {
        DummyPowerHandler& h = *handler_;
        return {{"d", &h.dummyRmissle, &h.robotmisslepanel},  {"d2", &h.dummyRfoot, &h.robotfootepanel},
                {"d3", &h.dummyCarMissle, &h.carmisslepanel}, {"d4", &h.dummydeerhead, &h.deerheadpanel},
                {"d5", &h.dummydeerjump, &h.deerjumppanel},   {"d6", &h.dummydeermissle, &h.deermisslepanel}};
    }
    // Opens the overview in a mode at a mission level; the keys whose lock is hidden, in table order.
    std::string open(int mode, int missionLevel) {
        // Mode and level have to be stored before the panel is activated, since activation is when
        // they are used. The locks are all shown again first, so one found hidden was hidden by
        // this opening and not by an earlier one.
        Preferences::Instance().SetMode(mode);
        Preferences::Instance().SetLevelMission(missionLevel);
        for (const Row& r : rows())
            (*r.lock)->setActive(true);
        panel_->setActive(true);
        std::string earned;
        for (const Row& r : rows())
            if (!(*r.lock)->activeSelf()) earned += std::string(earned.empty() ? "" : " ") + r.key;
        panel_->setActive(false);
        return earned;
    }
    std::string storedFlags() {
        std::string out;
        // Asking whether the key exists keeps a flag never written apart from one stored as 0,
        // which would appear as "d=0" and fail the comparison.
        for (const Row& r : rows())
            if (store().hasKey(r.key))
                out +=
                    std::string(out.empty() ? "" : " ") + r.key + "=" + std::to_string(store().getInt(r.key));
        return out;
    }
    SceneObject* panel_ = nullptr;
    DummyPowerHandler* handler_ = nullptr;
};

TEST_F(PowersOverviewTest, APowerIsEarnedAboveItsMissionLevelAndInTheTmCampaignAndFreeMode) {
    struct Case {
        int mode, level;
        const char* earned;
    };
    // Thresholds: d 1, d2 8, d3 6, d4 2, d5 4, d6 5 (earned when the level is above).
    const Case cases[] = {
        {PlayMode::Mission, 1, ""},
        {PlayMode::Mission, 2, "d"},
        {PlayMode::Mission, 3, "d d4"},
        {PlayMode::Mission, 4, "d d4"},
        {PlayMode::Mission, 5, "d d4 d5"},
        {PlayMode::Mission, 6, "d d4 d5 d6"},
        {PlayMode::Mission, 7, "d d3 d4 d5 d6"},
        {PlayMode::Mission, 8, "d d3 d4 d5 d6"},
        {PlayMode::Mission, 9, "d d2 d3 d4 d5 d6"},
        {PlayMode::TM, 0, "d d2 d3 d4 d5 d6"},
        {PlayMode::Free, 1, "d d2 d3 d4 d5 d6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        // Flags are kept once earned, so without this a power from an earlier case would still
        // count in a later one, and the results would depend on the order of the table.
        store().deleteAll();
        EXPECT_EQ(open(c.mode, c.level), c.earned);
        // Builds the expected flags from the earned keys. The spaces put around both texts make a
        // key match as a whole word, so "d" is not found inside "d2": an earned text of "d d4"
        // becomes "d=1 d4=1".
        std::string flags;
        for (const char* key : {"d", "d2", "d3", "d4", "d5", "d6"})
            if (std::string(" ").append(c.earned).append(" ").find(std::string(" ") + key + " ") !=
                std::string::npos)
                flags += std::string(flags.empty() ? "" : " ") + key + "=1";
        EXPECT_EQ(storedFlags(), flags) << "an earned power stores its flag, no other flag is written";
    }
}

TEST_F(PowersOverviewTest, AStoredFlagKeepsItsPowerEarnedAtAnyLevelInAnyMode) {
    // At mission level 1 no power is earned by level, so d2 can come only from this flag. The
    // opening at level 9 then stores the other five, which is why the last opening at level 1
    // still shows all six.
    store().setInt("d2", 1);
    EXPECT_EQ(open(PlayMode::Mission, 1), "d2");
    EXPECT_EQ(open(PlayMode::Mission, 9), "d d2 d3 d4 d5 d6");
    EXPECT_EQ(open(PlayMode::LM, 1), "d d2 d3 d4 d5 d6") << "stored at level 9, kept for good";
    EXPECT_EQ(storedFlags(), "d=1 d2=1 d3=1 d4=1 d5=1 d6=1");
}

TEST_F(PowersOverviewTest, EachPowerShowsItsOwnDetailPanelAlone) {
    // The detail panels all start active, so the very first click must hide the other five as well
    // as show its own.
    panel_->setActive(true);
    const std::vector<std::pair<void (DummyPowerHandler::*)(), const char*>> clicks = {
        {&DummyPowerHandler::OnClickRMissle, "d"},    {&DummyPowerHandler::OnClickRfoot, "d2"},
        {&DummyPowerHandler::onclickcarmissle, "d3"}, {&DummyPowerHandler::onclickdeerhead, "d4"},
        {&DummyPowerHandler::onclickdeerjump, "d5"},  {&DummyPowerHandler::onclickdeermissle, "d6"}};
    for (const auto& [click, key] : clicks) {
        SCOPED_TRACE(key);
        std::invoke(click, *handler_);
        for (const Row& r : rows())
            EXPECT_EQ((*r.detail)->activeSelf(), std::string(r.key) == key) << r.key;
    }
}

} // namespace
} // namespace powers_test
