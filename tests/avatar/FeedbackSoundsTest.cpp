/*
 * Checks the sounds and particle effects that accompany an avatar: which source is heard, when a
 * helper object shows and hides, and how often either may happen. Most tests load a small JSON
 * scene, trigger a component by calling an operation by name or by switching an object on, and
 * then look at active flags, fields or the event log. The last ones run the real play scene and
 * let the input axis or the form switch set the feedback off. Reading the event log empties it, so
 * a test discards what is there before the action it wants to measure. Delays are tested by
 * running frames to just before and just after the expected moment.
 */
#include "../level/GameplayFixture.h"
#include "../platform/core/EngineFixture.h"

#include "avatar/ParticleScalerQMV.h"
#include "avatar/footSound.h"
#include "avatar/particlesonfeet.h"
#include "avatar/switchPlayerSc.h"
#include "avatar/transformSoundEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Preferences.h"

#include <string>
#include <vector>

using platform::SceneObject;

namespace {

class FeedbackTest : public testing_support::EngineTest {
  protected:
    // The setting goes back to 0 before the base class tears down, and only while an engine is
    // running, because a test may have left it at 1 or 2.
    void TearDown() override {
        if (platform::Engine::running()) Preferences::Instance().SetSound(0);
        EngineTest::TearDown();
    }
    // Takes JSON objects separated by commas, without the surrounding brackets. The one frame
    // after loading gives the components their start, so a time read after this call is already a
    // frame into their timers.
    void load(const std::string& objects) {
        scene("Feedback", R"({"objects": [)" + objects + "]}");
        start().loadSceneNow("Feedback");
        frames(1);
    }
    SceneObject& at(const std::string& path) { return *engine().findPath(path); }
    // Takes a point on the game clock, not a duration; a time already past runs no frame. The 1e-9
    // absorbs rounding in the summed frame times: 0.95 s is 57 frames, and a sum a hair below 0.95
    // must not cost a 58th.
    void runUntil(double seconds) {
        while (platform::Time::sinceStart() < seconds - 1e-9)
            engine().frame(1.0 / 60.0);
    }
    // The sources heard since the last look.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        // Draining removes events of other kinds as well, so a test cannot look for those after
        // calling this.
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "sound") out.push_back(e["source"].get<std::string>());
        return out;
    }
};

// A transformation model with its four sounds on children.
const char* transformationModel =
    R"({"name": "Model", "components": [{"type": "transformSoundEvent", "fields": {
        "forward": true, "rbTotur": "/Model/RT:AudioSource", "turTorb": "/Model/TR:AudioSource",
        "rbTocar": "/Model/RC:AudioSource", "carTorb": "/Model/CR:AudioSource"}}], "children": [
      {"name": "RT", "components": [{"type": "AudioSource", "fields": {"clip": "transform_a"}}]},
      {"name": "TR", "components": [{"type": "AudioSource", "fields": {"clip": "transform_b"}}]},
      {"name": "RC", "components": [{"type": "AudioSource", "fields": {"clip": "transform_c"}}]},
      {"name": "CR", "components": [{"type": "AudioSource", "fields": {"clip": "transform_d"}}]}]})";

// One row names the first operation called, the path of the source it must play, and the expected
// value of the forward flag afterwards; reverse must then be the opposite.
struct TransformCase {
    const char* first;
    const char* heard;
    bool forward;
};

class TransformSoundTest : public FeedbackTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformSoundTest, AModelPlaysOneSoundInItsLifeWhateverTheSoundSetting) {
    const TransformCase& c = GetParam();
    load(transformationModel);
    Preferences::Instance().SetSound(2); // transformation sounds ignore the setting
    auto& events = *at("/Model").getComponent<transformSoundEvent>();
    // Throws away anything logged while the scene loaded, so the next look holds only the event
    // under test.
    sounds();
    // "forward" was saved set in the scene: starting clears it, so the first event still plays.
    events.callOperation(c.first);
    // Comparing the whole list demands exactly one sound as well as the right source.
    EXPECT_EQ(sounds(), std::vector<std::string>{c.heard});
    EXPECT_EQ(events.forward, c.forward);
    EXPECT_EQ(events.reverse, !c.forward);
    // The four names include the one already called, so a repeat of the same change is covered as
    // well as the other three.
    for (const char* later : {"rbToTurtle", "turToRobot", "rbToCarFun", "CarToRobot"})
        events.callOperation(later);
    EXPECT_TRUE(sounds().empty()) << "later transformations on the same model stay silent";
}

// The operation name becomes the test name, so each row needs a different one made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Events, TransformSoundTest,
                         ::testing::Values(TransformCase{"rbToTurtle", "/Model/RT", true},
                                           TransformCase{"turToRobot", "/Model/TR", false},
                                           TransformCase{"rbToCarFun", "/Model/RC", true},
                                           TransformCase{"CarToRobot", "/Model/CR", false}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(FeedbackTest, ANewModelFromTheSameTemplatePlaysAgain) {
    templateFile("Model", std::string(R"({"object": )") + transformationModel + "}");
    load(R"({"name": "Holder"})");
    // The first model is still alive when the second is made, so a played mark shared between
    // models, instead of kept in each, would leave the second one silent.
    for (int i = 0; i < 2; ++i) {
        SceneObject* model = engine().instantiate({"Model"}, {0, 0, 0}, {1, 0, 0, 0});
        ASSERT_NE(model, nullptr);
        frames(1);
        sounds();
        model->getComponent<transformSoundEvent>()->callOperation("rbToCarFun");
        EXPECT_EQ(sounds().size(), 1u) << "model " << i;
    }
}

// The sound setting, whether the source is saved enabled, and whether it must be enabled and
// playing once the object is shown.
struct NitroCase {
    int setting;
    bool startsEnabled;
    bool endsEnabled;
};

class NitroSoundTest : public FeedbackTest, public ::testing::WithParamInterface<NitroCase> {};

TEST_P(NitroSoundTest, ShowingTheNitroSwitchesItsHissOnOnlyWithTheSoundOn) {
    const NitroCase& c = GetParam();
    load(std::string(R"({"name": "Nos", "active": false, "components": [
           {"type": "AudioSource", "enabled": )") +
         (c.startsEnabled ? "true" : "false") + R"(, "fields": {"clip": "nitro", "playOnEnable": true}},
           {"type": "nosSoundOnOff"}]})");
    // The object is saved inactive so that the setting can be stored before it is first shown. No
    // frame runs between showing it and the checks, so the switch has to happen within setActive.
    Preferences::Instance().SetSound(c.setting);
    at("/Nos").setActive(true);
    EXPECT_EQ(at("/Nos").getComponent<platform::AudioSource>()->enabled(), c.endsEnabled);
    EXPECT_EQ(at("/Nos").getComponent<platform::AudioSource>()->playing(), c.endsEnabled);
}

// The row with setting 0 starts from a disabled source and so proves the switching on; the row
// with setting 2 from an enabled source proves the switching off.
INSTANTIATE_TEST_SUITE_P(Settings, NitroSoundTest,
                         ::testing::Values(NitroCase{0, false, true}, NitroCase{1, true, true},
                                           NitroCase{2, true, false}, NitroCase{2, false, false}),
                         [](const auto& info) {
                             return "Sound" + std::to_string(info.param.setting) +
                                    (info.param.startsEnabled ? "FromOn" : "FromOff");
                         });

TEST_F(FeedbackTest, PowerSoundsShowForOneAndOneSevenSecondsAndNotWithTheSoundOff) {
    load(R"({"name": "Power", "components": [
              {"type": "powerSoundplay", "fields": {"Sound": "/Short"}},
              {"type": "powerSoundplay1", "fields": {"Sound": "/Long"}}]},
            {"name": "Short", "active": false}, {"name": "Long", "active": false})");
    const double t0 = platform::Time::sinceStart();
    // Both operations are called without a frame between them, so the 1 s and 1.7 s delays count
    // from the same t0.
    for (const char* type : {"powerSoundplay", "powerSoundplay1"})
        for (const auto& c : at("/Power").components())
            if (c->type().name == type) c->callOperation("PlaySound");
    EXPECT_TRUE(at("/Short").activeSelf());
    EXPECT_TRUE(at("/Long").activeSelf());
    runUntil(t0 + 0.95);
    EXPECT_TRUE(at("/Short").activeSelf());
    runUntil(t0 + 1.05);
    EXPECT_FALSE(at("/Short").activeSelf());
    runUntil(t0 + 1.65);
    EXPECT_TRUE(at("/Long").activeSelf());
    runUntil(t0 + 1.75);
    EXPECT_FALSE(at("/Long").activeSelf());

    // Both objects are hidden again by now, so finding them inactive straight after the calls
    // shows that PlaySound did not show them.
    Preferences::Instance().SetSound(2);
    for (const auto& c : at("/Power").components())
        c->callOperation("PlaySound");
    EXPECT_FALSE(at("/Short").activeSelf());
    EXPECT_FALSE(at("/Long").activeSelf());
}

TEST_F(FeedbackTest, TheDeerCallsEveryTenSecondsForTwoAndStartsOverWhenShownAgain) {
    load(R"({"name": "Deer", "components": [{"type": "footSound", "fields": {"deerSound": "/Call"}}]},
            {"name": "Call", "active": false})");
    const double t0 = platform::Time::sinceStart();
    std::vector<double> shownAt, hiddenAt;
    bool was = false;
    // The 10 s wait begins again after each 2 s call, giving shows at 10 and 22 and hides at 12
    // and 24. The next show would come at 34, so a window of 25 s holds exactly two of each.
    while (platform::Time::sinceStart() < t0 + 25) {
        frames(1);
        const bool now = at("/Call").activeSelf();
        // Records only changes of state, so each show or hide gives one entry, timed to the frame
        // in which it was seen.
        if (now != was) (now ? shownAt : hiddenAt).push_back(platform::Time::sinceStart() - t0);
        was = now;
    }
    ASSERT_EQ(shownAt.size(), 2u);
    ASSERT_EQ(hiddenAt.size(), 2u);
    EXPECT_NEAR(shownAt[0], 10, 0.05);
    EXPECT_NEAR(hiddenAt[0], 12, 0.05);
    EXPECT_NEAR(shownAt[1], 22, 0.05);

    // Hidden and shown again part-way: the wait begins anew, and only one loop runs.
    at("/Deer").setActive(false);
    at("/Deer").setActive(true);
    const double t1 = platform::Time::sinceStart();
    at("/Call").setActive(false);
    // The earlier loop hid the call at about 24 s and would show it again at 34, which is t1 + 9.
    // Had it survived the hiding, the call would be showing at this check.
    runUntil(t1 + 9.9);
    EXPECT_FALSE(at("/Call").activeSelf());
    runUntil(t1 + 10.1);
    EXPECT_TRUE(at("/Call").activeSelf());

    // The component alone switched off and on again: still one loop, counting from the new start.
    runUntil(t1 + 13);
    auto* call = at("/Deer").getComponents<footSound>()[0];
    // Here the object stays active and only the component is toggled, with no frame between, so
    // the restart has to come from the enabling itself.
    call->setEnabled(false);
    call->setEnabled(true);
    const double t2 = platform::Time::sinceStart();
    runUntil(t2 + 9.9);
    EXPECT_FALSE(at("/Call").activeSelf()) << "the loop from before would have called at " << t1 + 20 - t2;
    runUntil(t2 + 10.1);
    EXPECT_TRUE(at("/Call").activeSelf());
}

TEST_F(FeedbackTest, TheShoutIsShownEveryTenSecondsAndNeverHidden) {
    load(R"({"name": "Thug", "components": [{"type": "playoyesound", "fields": {"OyyeSound": "/Oye"}}]},
            {"name": "Oye", "active": false})");
    runUntil(9.9);
    EXPECT_FALSE(at("/Oye").activeSelf());
    runUntil(10.1);
    EXPECT_TRUE(at("/Oye").activeSelf());
    runUntil(15);
    EXPECT_TRUE(at("/Oye").activeSelf());
    // The ten seconds do not count from the hiding: hidden at 15, the object must be back by 20.1,
    // where a wait begun at the hiding would end at 25.
    at("/Oye").setActive(false); // as a sound object that hides itself when done
    runUntil(20.1);
    EXPECT_TRUE(at("/Oye").activeSelf());
}

TEST_F(FeedbackTest, TheScalerGrowsEveryParticleEffectBelowItHiddenOnesToo) {
    load(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"startSize": 0.5}},
               {"type": "ParticleScalerQMV", "fields": {"Scale": 3}}], "children": [
              {"name": "Sparks", "active": false, "components": [{"type": "ParticleSystem", "fields": {"startSize": 0.2}}],
               "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"startSize": 1}}]}]}]},
            {"name": "Apart", "components": [{"type": "ParticleSystem", "fields": {"startSize": 0.5}}]})");
    EXPECT_EQ(at("/Fx").getComponent<ParticleScalerQMV>()->particles.size(), 3u);
    // The factor is applied once: 0.5 times 3 is 1.5, while a second pass would give 4.5. Apart is
    // not below Fx, so it keeps its 0.5.
    EXPECT_FLOAT_EQ(at("/Fx").getComponent<platform::ParticleSystem>()->startSize, 1.5f);
    EXPECT_FLOAT_EQ(at("/Fx/Sparks").getComponent<platform::ParticleSystem>()->startSize, 0.6f);
    EXPECT_FLOAT_EQ(at("/Fx/Sparks/Smoke").getComponent<platform::ParticleSystem>()->startSize, 3.0f);
    EXPECT_FLOAT_EQ(at("/Apart").getComponent<platform::ParticleSystem>()->startSize, 0.5f);
}

TEST_F(FeedbackTest, TheFootEffectHidesTwoSecondsAfterChup) {
    load(R"({"name": "Feet", "components": [{"type": "particlesonfeet", "fields": {"fp": "/Feet/Dust"}}],
             "children": [{"name": "Dust", "active": false}]})");
    auto& feet = *at("/Feet").getComponent<particlesonfeet>();
    feet.callOperation("feetparticleson");
    // The effect is still showing 1.95 s later, so this call starts a delay and does not hide
    // anything at once.
    feet.callOperation("chup");
    const double t0 = platform::Time::sinceStart();
    runUntil(t0 + 1.95);
    EXPECT_TRUE(at("/Feet/Dust").activeSelf());
    runUntil(t0 + 2.05);
    EXPECT_FALSE(at("/Feet/Dust").activeSelf());
}

// In the real play scene: the foot effect shows once a level, however often its event comes, and again
// once the level has ended.
class FootEffectInPlayTest : public GameplayTest {};

TEST_F(FootEffectInPlayTest, ItShowsOncePerLevelAndAgainAfterTheLevelEnds) {
    GameManager& gm = play(1, 1);
    SceneObject& feet = engine_->createObject("FeetFx");
    SceneObject& dust = engine_->createObject("Dust", &feet);
    dust.setActive(false);
    auto& effect = feet.addComponent<particlesonfeet>();
    // The target is set by hand, before the first frame, because this component is added in code
    // and has no saved fields.
    effect.fp = &dust;
    frames(1);

    effect.callOperation("feetparticleson");
    EXPECT_TRUE(dust.activeSelf());
    EXPECT_EQ(store().getInt("jumpp"), 1);
    // Hidden by hand so that a repeated showing would be noticed; left active, the dust would look
    // the same whether or not the later events did anything.
    dust.setActive(false);
    for (int i = 0; i < 3; ++i)
        effect.callOperation("feetparticleson");
    EXPECT_FALSE(dust.activeSelf()) << "once per level";

    gm.GameOver();
    frames(1);
    // The stored jumpp value is what marks the effect as used: 1 after the first showing, and back
    // to 0 within a frame of the level ending.
    EXPECT_EQ(store().getInt("jumpp"), 0);
    effect.callOperation("feetparticleson");
    EXPECT_TRUE(dust.activeSelf()) << "a new level may show it again";
}

// The forms as the game builds them: their own clips set the feedback off.
class FeedbackInPlayTest : public GameplayTest {
  protected:
    // Counts by clip, where sounds() lists by source path. The kind is tested first, so the clip
    // is looked up only on sound events. Each call empties the log, so a count covers the time
    // since the last drain, whichever clip was asked for.
    int heard(const char* clip) {
        int n = 0;
        for (const auto& e : engine_->events().drain())
            n += e["kind"] == "sound" && e["clip"] == clip;
        return n;
    }
};

TEST_F(FeedbackInPlayTest, TheRobotsFirstRunRaisesItsFootDustOnceAndTheChangeToTheCarIsVoicedOnceWithItsNitroHissing) {
    play(1, 1);
    startLevel(); // the avatar runs once the level is on
    seconds(1);
    EXPECT_FALSE(at("/Player/FootDust").activeSelf()) << "standing still raises no dust";
    EXPECT_EQ(store().getInt("jumpp"), 0);
    platform::Input::setAxis("Vertical", 1);
    seconds(0.5);
    EXPECT_TRUE(at("/Player/FootDust").activeSelf()) << "the run clip's event shows the dust";
    EXPECT_EQ(store().getInt("jumpp"), 1);
    // By now the run has lasted 3 s, which leaves room for the delayed hiding; the 2 s after that
    // show that the continuing run does not raise the dust again.
    seconds(2.5);
    EXPECT_FALSE(at("/Player/FootDust").activeSelf()) << "and hides it again";
    seconds(2.0);
    EXPECT_FALSE(at("/Player/FootDust").activeSelf()) << "once a level, though the run goes on";
    platform::Input::setAxis("Vertical", 0);
    seconds(0.5);

    // Drops the sounds of the run, so the count below begins with the change to the car.
    engine_->events().drain();
    switchPlayerSc::instance->rbToCAr();
    seconds(6);
    EXPECT_EQ(heard("voice_transform"), 1);
    at("/carPlayer/Nos").setActive(true);
    frames(1);
    EXPECT_EQ(heard("nitro"), 1) << "the nitro's flames come with their hiss";
    at("/carPlayer/Nos").setActive(false);
    switchPlayerSc::instance->carToRb();
    seconds(6);
    // The log was last emptied by the nitro count, so this covers the whole change back to the
    // robot.
    EXPECT_EQ(heard("voice_transform"), 0) << "a model voices one change in its life";
}

TEST_F(FeedbackInPlayTest, TheDeersRunClipPlaysItsHoofSteps) {
    play(3, 1); // the TM campaign starts in deer form
    startFromPanel();
    startLevel();
    // Stops here if the deer is not the form in play, since the step count would then mean
    // nothing.
    ASSERT_TRUE(at("/deerPlayer").activeInHierarchy());
    engine_->events().drain();
    platform::Input::setAxis("Vertical", 1);
    seconds(2);
    platform::Input::setAxis("Vertical", 0);
    // A lower bound, since the exact count depends on where in the stride the two seconds end;
    // four steps are two full strides.
    EXPECT_GE(heard("footstep_deer"), 4) << "two steps a stride";
}

} // namespace
