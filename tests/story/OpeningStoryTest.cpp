// The opening story of the first mission level, the story panels of the modes and the start path of each
// mode, on the real play scene.
#include "../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "story/CutSceneHandler.h"

#include <glm/geometric.hpp>

namespace opening_story_test {
namespace {

// Checks how a level opens by writing a saved record, loading the play scene on it and then
// stepping frames while reading pictures, captions, voice clips and stored values back. The
// fixture's load does the writing and loading and runs the first frame, so the timed tests start
// counting from one frame, not zero. Tests that try several records drop the engine before each
// load, which keeps one case from leaking into the next. The visible Hud is taken as the sign that
// the level has started, and the firstPlay value tells a story that ran out from one that was
// skipped.
constexpr const char* cutscene = "/Canvas/Cutscene";
constexpr const char* caption = "/Canvas/Cutscene/SkipCanvas/CaptionBar/Text";

// The helpers look objects up by path on each call and keep no pointers, so they stay usable after
// a test resets the engine and loads again.
class OpeningStoryTest : public GameplayTest {
  protected:
    // A mission level as the level screen starts it: the record and "lvl" written before the scene loads.
    void load(int mode, int level, int lvl, int storyLevel = 0, int sound = 1, int firstPlay = 0) {
        // The order matters: the engine must run before the record and the store are written, and
        // both must be written before the scene loads, since the scene picks its opening from
        // them. The same level goes into the Mission, LM and TM records, so one helper serves
        // those modes, while the Story level is a separate argument.
        startEngine();
        Preferences& record = Preferences::Instance();
        record.SetMode(mode);
        record.SetLevel(storyLevel);
        record.SetLevelMission(level);
        record.SetLevelMissionLM(level);
        record.SetLevelMissionTM(level);
        record.SetSound(sound);
        store().setInt("lvl", lvl);
        store().setInt("firstPlay", firstPlay);
        engine_->loadSceneNow("GamePlay");
        // This one frame is part of the timeline, so callers that count frames begin at 1.
        frames(1);
    }
    // Which story picture shows: its index, -1 for none, -2 for more than one.
    int panelShown() {
        // A second visible picture turns the result into -2, and a third leaves it there, so an
        // overlap can never pass for a valid index.
        int shown = -1;
        for (int i = 0; i < 6; ++i)
            if (at(("/Canvas/Cutscene/Panel" + std::to_string(i)).c_str()).activeInHierarchy())
                shown = shown == -1 ? i : -2;
        return shown;
    }
    // Draining empties the event queue, so a call returns only the story clips played since the
    // last drain. Other sounds drained along the way are lost to later calls.
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        for (const auto& e : engine_->events().drain())
            if (e["kind"] == "sound" && e["clip"].get<std::string>().rfind("voice_story_", 0) == 0)
                out.push_back(e["clip"].get<std::string>());
        return out;
    }
    bool levelStarted() { return at("/Canvas/Hud").activeSelf(); }
    // This is the start of mission level 1, so it only fits tests that load that level.
    glm::vec3 startPoint() { return at("/Levels/Mission/Mission1/Start").position(); }
};

// When each picture shows and what the captions read. With the sound off the pictures keep their own times;
// with it on, a picture whose voice-over runs longer waits for it (see the next test), so the times hold
// from the first voice-over's end on, shifted by what it ran over.
TEST_F(OpeningStoryTest, SixPicturesForTwoFiveThreeSixFiveAndFourSecondsWithTheirCaptionsSoundOnOrOff) {
    struct Moment {
        double at;
        int panel;
        const char* caption;
    };
    const Moment moments[] = {{1.9, 0, CutSceneHandler::caption1},
                              {2.1, 1, nullptr},
                              {6.9, 1, CutSceneHandler::caption2},
                              {7.1, 2, nullptr},
                              {9.95, 2, CutSceneHandler::caption3},
                              {10.1, 3, CutSceneHandler::caption3},
                              {15.9, 3, CutSceneHandler::caption3},
                              {16.1, 4, CutSceneHandler::caption3},
                              {20.9, 4, nullptr},
                              {21.1, 5, nullptr},
                              {24.9, 5, CutSceneHandler::caption4}};
    for (const int sound : {1, 2}) {
        engine_.reset();
        load(PlayMode::Mission, 1, 1, 0, sound);
        ASSERT_TRUE(at(cutscene).activeInHierarchy());
        EXPECT_TRUE(at("/Canvas/Cutscene/SkipCanvas").activeSelf());
        int done = 1; // frames since the scene loaded
        std::vector<std::string> heard;
        // The first voice-over outlasts its picture's two seconds: it is heard out first.
        const platform::AudioSource& first =
            *at("/Canvas/Cutscene/Voices/Voice1").getComponent<platform::AudioSource>();
        int late = 0;
        for (const Moment& m : moments) {
            if (sound != 2 && m.at > 2 && late == 0) {
                frames(2 * 60 - done);
                done = 2 * 60;
                while (first.playing() && late < 600) {
                    EXPECT_EQ(panelShown(), 0) << "the picture waits for its voice-over";
                    frames(1);
                    ++late;
                }
                ASSERT_GT(late, 0) << "the first voice-over runs past its picture";
                done += late;
            }
            const int frame = static_cast<int>(m.at * 60 + 0.5) + late;
            frames(frame - done);
            done = frame;
            EXPECT_EQ(panelShown(), m.panel)
                << "at " << m.at << " s (+" << late << " frames), sound " << sound;
            if (m.caption) {
                EXPECT_EQ(textAt(caption), m.caption) << "at " << m.at << " s";
            }
            EXPECT_FALSE(levelStarted()) << "the level waits for the story, at " << m.at << " s";
            for (const auto& v : voices())
                heard.push_back(v);
        }
        seconds(0.3);
        EXPECT_EQ(panelShown(), -1);
        EXPECT_FALSE(at("/Canvas/Cutscene/SkipCanvas").activeSelf());
        EXPECT_TRUE(levelStarted());
        EXPECT_EQ(store().getInt("firstPlay"), 1);
        EXPECT_LT(glm::distance(at("/Player").position(), startPoint()), 0.5f);
        EXPECT_TRUE(at("/Canvas/StoryPanels/Common").activeSelf())
            << "the mode's story panel follows the story";
        const std::vector<std::string> all{"voice_story_1", "voice_story_2", "voice_story_3",
                                           "voice_story_4"};
        EXPECT_EQ(heard, sound == 2 ? std::vector<std::string>{} : all) << "sound " << sound;
    }
}

// On a slow device a frame lasts longer than a letter's delay: every caption is still typed whole, from its
// first letter, within its picture's time.
TEST_F(OpeningStoryTest, AtTwentyFramesASecondEveryCaptionIsStillTypedWholeInTime) {
    load(PlayMode::Mission, 1, 1, 0, 2); // silent: the pictures keep their own times
    const std::pair<double, const char*> checks[] = {{1.95, CutSceneHandler::caption1},
                                                     {6.9, CutSceneHandler::caption2},
                                                     {9.95, CutSceneHandler::caption3},
                                                     {24.9, CutSceneHandler::caption4}};
    double now = 1.0 / 60.0;
    for (const auto& [at, text] : checks) {
        while (now + 0.05 <= at) {
            engine_->frame(0.05);
            now += 0.05;
        }
        EXPECT_EQ(textAt(caption), text) << "at " << at << " s";
    }
}

// Each caption is read and heard to its end before the next one replaces it, at a smooth and at a slow
// frame rate: the next caption's first letter never comes while the one before is cut short or its
// voice-over still speaks.
TEST_F(OpeningStoryTest, EachCaptionIsTypedAndHeardToItsEndBeforeTheNext) {
    const char* captions[] = {CutSceneHandler::caption1, CutSceneHandler::caption2, CutSceneHandler::caption3,
                              CutSceneHandler::caption4};
    for (const double dt : {1.0 / 60.0, 0.05}) {
        engine_.reset();
        load(PlayMode::Mission, 1, 1);
        std::vector<const platform::AudioSource*> voice;
        for (int i = 1; i <= 4; ++i)
            voice.push_back(at(("/Canvas/Cutscene/Voices/Voice" + std::to_string(i)).c_str())
                                .getComponent<platform::AudioSource>());
        int current = 0;
        std::string before = textAt(caption);
        for (int frame = 0; frame < 40 / dt && current < 3; ++frame) {
            const bool heard = !voice[static_cast<std::size_t>(current)]->playing();
            engine_->frame(dt);
            const std::string now = textAt(caption);
            const std::string next = captions[current + 1];
            if (!now.empty() && now.rfind(before, 0) != 0) { // not a continuation: a new caption began
                EXPECT_EQ(before, captions[current])
                    << "caption " << current + 1 << " was cut short, dt " << dt;
                EXPECT_EQ(next.rfind(now, 0), 0u) << now;
                EXPECT_TRUE(heard) << "voice-over " << current + 1 << " still spoke, dt " << dt;
                ++current;
            }
            before = now;
        }
        EXPECT_EQ(current, 3) << "every caption came, dt " << dt;
    }
}

TEST_F(OpeningStoryTest, TheTypographicApostropheIsTypedAsOneLetter) {
    load(PlayMode::Mission, 1, 1);
    const auto& handler = *at(cutscene).getComponent<CutSceneHandler>();
    // The typing needs a few frames to begin before the split letters are read.
    seconds(0.1);
    const std::string text = CutSceneHandler::caption1;
    // This guards the next check, which only means something while the caption holds the
    // typographic apostrophe.
    EXPECT_NE(text.find("animal\u2019s"), std::string::npos);
    // The apostrophe takes three bytes in UTF-8 but one entry in textSplit, hence two fewer
    // entries than bytes. The sum holds only while it is the caption's single multi-byte
    // character.
    EXPECT_EQ(handler.textSplit.size(), text.size() - 2) << "the apostrophe's three bytes are one letter";
}

TEST_F(OpeningStoryTest, SkipEndsTheStoryAtOnceAndTheLevelStartsOnce) {
    load(PlayMode::Mission, 1, 1);
    seconds(4);
    ASSERT_EQ(panelShown(), 1);
    voices();
    ASSERT_TRUE(at("/Canvas/Cutscene/SkipCanvas/Skip").getComponent<platform::Button>()->tap());
    EXPECT_EQ(panelShown(), -1);
    EXPECT_FALSE(at("/Canvas/Cutscene/SkipCanvas").activeSelf());
    EXPECT_TRUE(levelStarted());
    EXPECT_EQ(store().getInt("firstPlay"), 5);
    EXPECT_LT(glm::distance(at("/Player").position(), startPoint()), 0.5f);
    // Walked away from the start: a second start of the level would put the robot back.
    const glm::vec3 away = startPoint() + glm::vec3(0, 0, 6);
    at("/Player").setPosition(away);
    frames(1);
    const glm::vec3 there = at("/Player").position();
    for (int s = 0; s < 25; ++s) {
        seconds(1);
        EXPECT_EQ(panelShown(), -1) << s << " s after Skip";
        EXPECT_TRUE(voices().empty()) << "no voice-over after Skip";
    }
    EXPECT_LT(glm::distance(at("/Player").position(), there), 1.0f) << "the level started again";
    EXPECT_EQ(store().getInt("firstPlay"), 5);
}

// Which mission levels open with the story, and that every one of them starts.
TEST_F(OpeningStoryTest, OnlyAMissionLevelWithLvlOneBeforeStoryModeOpensWithTheStory) {
    struct Case {
        int lvl, storyLevel;
        bool story;
    };
    // Only lvl 1 together with story level 0 opens with the story. The other cases change one or
    // both values, and there the level must start at once.
    for (const Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{1, 3, false}, Case{0, 1, false}}) {
        engine_.reset();
        load(PlayMode::Mission, 1, c.lvl, c.storyLevel);
        const bool playing = at(cutscene).activeInHierarchy() && panelShown() == 0;
        EXPECT_EQ(playing, c.story) << "lvl " << c.lvl << ", story level " << c.storyLevel;
        EXPECT_EQ(levelStarted(), !c.story) << "lvl " << c.lvl << ", story level " << c.storyLevel;
        if (!c.story) {
            EXPECT_EQ(platform::Time::scale(), 1);
            EXPECT_LT(glm::distance(at("/Player").position(), startPoint()), 0.5f);
            EXPECT_TRUE(at("/Canvas/Hud/RobotControls/Buttons").activeInHierarchy());
            // A level that opens without the story leaves firstPlay at the 0 written by load.
            EXPECT_EQ(store().getInt("firstPlay"), 0);
        }
    }
}

// The story panel each mode shows as the level starts, and what follows it: one thing at a time. While the
// card is up, nothing of the level's start shows beside it (no level-start panel, no reveal panel, no
// briefing or Start); closing it brings on the next step.
TEST_F(OpeningStoryTest, EachModeShowsItsStoryPanelAndWhatFollowsItInTurn) {
    enum Next { Briefing, StartPanel, Reveal };
    struct Case {
        int mode, level, firstPlay;
        const char* card; // nullptr: none
        Next next;
    };
    const Case cases[] = {
        {PlayMode::LM, 2, 1, "Common", Reveal},        {PlayMode::LM, 1, 5, "Common", Reveal},
        {PlayMode::LM, 1, 0, nullptr, Reveal},         {PlayMode::TM, 1, 0, "TM", StartPanel},
        {PlayMode::Mission, 2, 0, "Common", Briefing}, {PlayMode::Free, 1, 1, "Common", StartPanel},
        {PlayMode::Story, 2, 0, "Common", Briefing},
    };
    const char* const startPanel = "/Canvas/LevelStartPanel";
    const char* const lmPanels = "/Canvas/StoryPanels/LM";
    for (const Case& c : cases) {
        engine_.reset();
        load(c.mode, c.level, 0, c.mode == PlayMode::Story ? c.level : 1, 1, c.firstPlay);
        const std::string which = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) +
                                  " firstPlay " + std::to_string(c.firstPlay);
        for (const char* card : {"Common", "TM"})
            EXPECT_EQ(at(("/Canvas/StoryPanels/" + std::string(card)).c_str()).activeInHierarchy(),
                      c.card && std::string(c.card) == card)
                << which << ": card " << card;
        if (c.card) {
            seconds(2);
            for (const char* behind : {startPanel, lmPanels, "/Canvas/Hud/Start", "/Canvas/Hud/Briefing"})
                EXPECT_FALSE(at(behind).activeInHierarchy())
                    << which << ": " << behind << " shows with the card";
            EXPECT_EQ(textAt("/Canvas/Hud/Briefing"), "") << which << ": typed under the card";
            at(("/Canvas/StoryPanels/" + std::string(c.card) + "/Ok").c_str())
                .getComponent<platform::Button>()
                ->tap();
            frames(2);
            EXPECT_FALSE(at(("/Canvas/StoryPanels/" + std::string(c.card)).c_str()).activeInHierarchy());
        }
        EXPECT_EQ(at(startPanel).activeInHierarchy(), c.next == StartPanel) << which;
        EXPECT_EQ(at(lmPanels).activeInHierarchy(), c.next == Reveal) << which;
        if (c.next == Briefing) {
            EXPECT_TRUE(at("/Canvas/Hud/Start").activeInHierarchy()) << which;
            seconds(0.5);
            EXPECT_NE(textAt("/Canvas/Hud/Briefing"), "")
                << which << ": the briefing types once the card is read";
        }
    }
}

} // namespace
} // namespace opening_story_test
