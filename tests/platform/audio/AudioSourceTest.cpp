/*
 * Drives audio sources in a running engine without a sound device and checks what can be seen from
 * outside: whether a source is playing, how many voices the service holds, and which sound events
 * were logged. The fixture writes two short tones and a scene, loads it, and empties the event log
 * so that each test starts from silence. Tests then start sounds, step the engine in frames of
 * 1/60 s and look again. Expected times follow from the tone lengths: beep lasts 0.5 s or 30
 * frames, blip 0.1 s or 6 frames.
 */
#include "../core/EngineFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A mono 16-bit tone of the given length.
void writeTone(const std::filesystem::path& file, double seconds, int rate = 8000) {
    // sf_open creates the file but not the folders above it.
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    // One short per frame, as the file is mono: 0.5 s at 8000 Hz gives 4000 samples. Rounding
    // keeps a product that lands just below a whole number from losing a sample.
    std::vector<short> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / rate));
    sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base fixture goes first because content_ belongs to it; the tones and the scene are
        // then written before the engine starts and loads them.
        EngineTest::SetUp();
        writeTone(content_.path() / "audio" / "beep.wav", 0.5);
        writeTone(content_.path() / "audio" / "blip.wav", 0.1);
        // Hum is inactive at load, so its playOnEnable has no effect until a test shows the
        // object.
        scene("Room", R"({"objects": [
          {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": "beep"}}]},
          {"name": "Engine", "components": [{"type": "AudioSource", "fields": {"clip": "beep", "loop": true}}]},
          {"name": "Hum", "active": false, "components": [
            {"type": "AudioSource", "fields": {"clip": "beep", "loop": true, "playOnEnable": true}}]}
        ]})");
        start().loadSceneNow("Room");
        engine().events().drain();
    }
    // The path must lead to an object that has an AudioSource, since both lookups are dereferenced
    // unchecked.
    platform::AudioSource& source(const char* path) {
        return *engine().findPath(path)->getComponent<platform::AudioSource>();
    }
    platform::AudioService& audio() { return *engine().service<platform::AudioService>(); }
    // The clips of the sound events since the last call, with the source that played them.
    std::vector<std::string> sounds() {
        // Draining takes events of other kinds out of the log as well, so a test cannot look for
        // those after calling this.
        std::vector<std::string> out;
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "sound")
                out.push_back(e["source"].get<std::string>() + " " + e["clip"].get<std::string>());
        return out;
    }
};

TEST_F(AudioSourceTest, EveryPlayIsOneSoundEventAndSetsPlaying) {
    auto& speaker = source("/Speaker");
    EXPECT_FALSE(speaker.playing());
    speaker.play();
    EXPECT_TRUE(speaker.playing());
    speaker.play(); // starts over: still one clip, a second event
    speaker.playOnce("blip", 0.5f);
    EXPECT_THAT(sounds(), ElementsAre("/Speaker beep", "/Speaker beep", "/Speaker blip"));
    // Three plays but two voices: the second play replaced the first beep, while the blip got a
    // voice of its own.
    EXPECT_EQ(audio().voiceCount(), 2u);
    EXPECT_FALSE(audio().audible()); // headless: no sound device
}

struct LengthCase {
    const char* what;
    double timeScale;
    float pitch;
    float pitchAfterStart; // set while it plays, as a game may do right after the play
    int framesPlaying;     // 1/60 s frames it is still heard for
};

// Durations are worked out as clip length over pitch, times 60: 0.5 s gives 30 frames at pitch 1
// and 15 at pitch 2. The time scale does not enter into it, so a paused game still gives 30.
class AudioClipLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioClipLengthTest, AClipThatDoesNotLoopEndsAfterItsLengthOverPitchOnRealTime) {
    const LengthCase& c = GetParam();
    engine().clock().setScale(c.timeScale);
    auto& speaker = source("/Speaker");
    speaker.pitch = c.pitch;
    speaker.play();
    // Set before any frame has run, so the whole clip is heard at this pitch: started at 1 and
    // halved at once, beep takes 0.5 / 0.5 = 1 s, or 60 frames.
    speaker.pitch = c.pitchAfterStart;
    // Looks one frame before the expected end and, after two more, one frame past it. That leaves
    // a frame of slack on either side for rounding.
    frames(c.framesPlaying - 1);
    EXPECT_TRUE(speaker.playing()) << c.what;
    frames(2);
    EXPECT_FALSE(speaker.playing()) << c.what;
    EXPECT_EQ(audio().voiceCount(), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioClipLengthTest,
                         ::testing::Values(LengthCase{"Plain", 1, 1, 1, 30},
                                           LengthCase{"GamePaused", 0, 1, 1, 30},
                                           LengthCase{"SlowedGame", 0.25, 1, 1, 30},
                                           LengthCase{"DoublePitch", 1, 2, 2, 15},
                                           LengthCase{"PitchHalvedWhilePlaying", 1, 1, 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioSourceTest, ALoopKeepsPlayingUntilStoppedOrTurnedOff) {
    auto& engineSound = source("/Engine");
    engineSound.play();
    frames(200); // more than six rounds of its clip
    EXPECT_TRUE(engineSound.playing());
    engineSound.stop();
    EXPECT_FALSE(engineSound.playing());

    // Turning the loop off lets the round under way finish, and no more.
    engineSound.play();
    // With rounds of 30 frames, 40 frames end 10 into the second round. Another 18 reach frame 58,
    // just short of its end at 60, and 3 more pass it.
    frames(40);
    engineSound.loop = false;
    frames(18);
    EXPECT_TRUE(engineSound.playing());
    frames(3);
    EXPECT_FALSE(engineSound.playing());
}

TEST_F(AudioSourceTest, APlayOnceOverALoopLeavesTheLoopPlaying) {
    auto& engineSound = source("/Engine");
    engineSound.play();
    engineSound.playOnce("blip", 1.0f);
    EXPECT_EQ(audio().voiceCount(), 2u);
    frames(20); // the one-off is over
    EXPECT_TRUE(engineSound.playing());
    // The voice left is the loop: 20 frames outlast the 6 of the blip, and they do not reach the
    // end of even one round of beep.
    EXPECT_EQ(audio().voiceCount(), 1u);
    EXPECT_THAT(sounds(), ElementsAre("/Engine beep", "/Engine blip"));

    // A one-off on a quiet source plays it alone; stop ends one-offs too.
    auto& speaker = source("/Speaker");
    speaker.playOnce("beep");
    EXPECT_TRUE(speaker.playing());
    speaker.stop();
    EXPECT_FALSE(speaker.playing());
}

TEST_F(AudioSourceTest, HidingOrDisablingStopsItAndASoundObjectPlaysWhileShown) {
    auto& engineSound = source("/Engine");
    engineSound.play();
    // Adds a second voice, so the count of zero below shows that hiding ends the one-off along
    // with the loop.
    engineSound.playOnce("beep", 1.0f);
    engine().findPath("/Engine")->setActive(false);
    EXPECT_FALSE(engineSound.playing());
    EXPECT_EQ(audio().voiceCount(), 0u);
    // Nothing plays on a hidden object, and nothing is recorded.
    sounds();
    engineSound.play();
    EXPECT_FALSE(engineSound.playing());
    // The log was emptied just before the play, so an event found here could only come from the
    // hidden source.
    EXPECT_TRUE(sounds().empty());

    auto& speaker = source("/Speaker");
    speaker.play();
    speaker.setEnabled(false);
    EXPECT_FALSE(speaker.playing());

    // The sound object: showing it plays its clip, hiding stops it, showing again starts it over.
    platform::SceneObject* hum = engine().findPath("/Hum");
    auto& humSound = source("/Hum");
    hum->setActive(true);
    // More than three rounds of the clip, which shows that a sound started by enabling loops too.
    frames(100);
    EXPECT_TRUE(humSound.playing());
    hum->setActive(false);
    EXPECT_FALSE(humSound.playing());
    hum->setActive(true);
    EXPECT_TRUE(humSound.playing());
    // Hum has one event for each time it was shown. The rounds of its loop add none, although the
    // first showing ran through several.
    EXPECT_THAT(sounds(), ElementsAre("/Speaker beep", "/Hum beep", "/Hum beep"));
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsSound) {
    source("/Engine").play();
    engine().destroy(*engine().findPath("/Engine"));
    // The voice is counted after a frame has run, not straight after destroy. The later frame
    // steps the engine once more with the source gone.
    frames(1);
    EXPECT_EQ(audio().voiceCount(), 0u);
    frames(1);
}

TEST_F(AudioSourceTest, AMissingClipWarnsOnceAndIsSilenceThatEndsByTheNextFrame) {
    auto& speaker = source("/Speaker");
    ::testing::internal::CaptureStderr();
    speaker.playOnce("no_such_clip", 1.0f);
    EXPECT_TRUE(speaker.playing()); // as a play always does, until the frame finds it over
    frames(1);
    EXPECT_FALSE(speaker.playing());
    // The same missing name again, this time through play: it adds an event but must not add a
    // warning.
    speaker.clip = "no_such_clip";
    speaker.play();
    speaker.clip = "../scenes/Room";
    speaker.play();
    speaker.clip = "";
    speaker.play();
    frames(1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("warning: sound clip \"no_such_clip\" is missing"));
    const std::string missing = "sound clip \"no_such_clip\"";
    // Searches again from just past the first hit; the expectation above has already required that
    // there is one.
    EXPECT_EQ(errors.find(missing, errors.find(missing) + 1), std::string::npos)
        << "warned twice: " << errors;
    EXPECT_THAT(errors, HasSubstr("\"../scenes/Room\" is not a usable clip name"));
    // Of the four plays in this test, this is the one that leaves no event, which is why the list
    // below has three entries.
    EXPECT_THAT(errors, HasSubstr("/Speaker:AudioSource has no clip to play"));
    // Every play that reached a clip name is still recorded.
    EXPECT_THAT(sounds(),
                ElementsAre("/Speaker no_such_clip", "/Speaker no_such_clip", "/Speaker ../scenes/Room"));
    EXPECT_FALSE(speaker.playing());
}

TEST_F(AudioSourceTest, SoundsAreHeardFromTheListenerEnabledLastElseTheMainCamera) {
    // The Room scene has neither a camera nor a listener, so there is nobody to hear from yet.
    EXPECT_EQ(audio().listenerObject(), nullptr);
    platform::SceneObject& view = engine().createObject("View");
    view.addComponent<platform::Camera>();
    EXPECT_EQ(audio().listenerObject(), &view);

    platform::SceneObject& robotEars = engine().createObject("RobotEars");
    robotEars.addComponent<platform::AudioListener>();
    platform::SceneObject& carEars = engine().createObject("CarEars");
    carEars.addComponent<platform::AudioListener>();
    EXPECT_EQ(audio().listenerObject(), &carEars);
    carEars.setActive(false);
    // Hiding the newest listener falls back to the one enabled before it, not to the camera.
    // Showing it again makes it the newest once more.
    EXPECT_EQ(audio().listenerObject(), &robotEars);
    carEars.setActive(true);
    EXPECT_EQ(audio().listenerObject(), &carEars);
    engine().destroy(carEars);
    engine().destroy(robotEars);
    // The listeners are given a frame to go before the check. From here on carEars and robotEars
    // must not be used, as they refer to destroyed objects.
    frames(1);
    EXPECT_EQ(audio().listenerObject(), &view);
}

} // namespace
