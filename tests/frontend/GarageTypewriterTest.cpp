// The typewriter line of the garage: typed once, a character per step, a tick each.
#include "../platform/core/EngineFixture.h"

#include "frontend/SingleCharactorDisplay.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace {

// Runs a SingleCharactorDisplay in a scene of one object, which also carries the text it writes to
// and the sound source for its ticks. typewriter() builds that scene as JSON, loads it and returns
// the component, after which each test moves time on with frames() and compares the text. The
// delay is 0.1 s, which is 6 frames, so the expected text follows from the number of frames run.
class GarageTypewriterTest : public testing_support::EngineTest {
  protected:
    SingleCharactorDisplay& typewriter(const std::string& message) {
        nlohmann::json doc = {
            {"objects", nlohmann::json::array(
                            {{{"name", "T"},
                              {"components", nlohmann::json::array(
                                                 {{{"type", "Text"}},
                                                  {{"type", "AudioSource"}, {"fields", {{"clip", "tick"}}}},
                                                  {{"type", "SingleCharactorDisplay"},
                                                   {"fields",
                                                    {{"msgText", "/T:Text"},
                                                     {"typeSound", "/T:AudioSource"},
                                                     {"displayDelay", 0.1},
                                                     {"textEnterd", message}}}}})}}})}};
        scene("Typing", doc.dump());
        start();
        engine().loadSceneNow("Typing");
        return *engine().findPath("/T")->getComponent<SingleCharactorDisplay>();
    }
    std::string shownText() { return engine().findPath("/T")->getComponent<platform::Text>()->text; }
    // Draining empties the log, so each call counts only the sounds since the previous one.
    int ticks() {
        int n = 0;
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "sound") ++n;
        return n;
    }
};

TEST_F(GarageTypewriterTest, TypesTheMessageOnceACharacterPerStep) {
    SingleCharactorDisplay& t = typewriter("Go!");
    // The first character appears in the first frame, without waiting for the delay.
    frames(1);
    EXPECT_EQ(shownText(), "G");
    EXPECT_TRUE(t.isPrinting);
    frames(6); // 0.1 s
    EXPECT_EQ(shownText(), "Go");
    frames(6);
    EXPECT_EQ(shownText(), "Go!");
    EXPECT_TRUE(t.stop);
    EXPECT_EQ(t.m, "Go!");
    EXPECT_EQ(ticks(), 3);
    frames(120);
    EXPECT_FALSE(t.isPrinting);
    EXPECT_EQ(shownText(), "Go!");
    EXPECT_EQ(ticks(), 0); // never again
}

TEST_F(GarageTypewriterTest, CharactorsBeyondAsciiAreTypedWholeAndAnEmptyMessageShowsNothing) {
    SingleCharactorDisplay& t = typewriter("Café");
    // One frame types the first character and 6 more each of the other three, 19 in all. In UTF-8
    // the é takes two bytes, so a split by bytes would give 5 parts instead of 4.
    frames(1 + 6 * 3);
    EXPECT_EQ(t.textSplit.size(), 4u);
    EXPECT_EQ(shownText(), "Café");
    engine_.reset();

    SingleCharactorDisplay& empty = typewriter("");
    frames(30);
    EXPECT_EQ(shownText(), "");
    EXPECT_TRUE(empty.stop);
    EXPECT_FALSE(empty.isPrinting);
}

} // namespace
