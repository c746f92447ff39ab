// The scene switches around the menus (splash, loading), the time-freezing panels, the frame-rate text,
// and the ad hooks the menus and panels use.
#include "../platform/core/EngineFixture.h"

#include "ads/AdsManager.h"
#include "frontend/FPSDisplay.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Runs small scenes written as JSON through the engine frame by frame and checks what the menu
// components leave behind: the current scene's name, the global time scale, a text, or the ad
// operations in the event log. SetUp registers tiny MainMenu and GamePlay scenes first, so that a
// component which switches scenes has somewhere to go. Each test then registers its own scene,
// starts the engine, loads that scene at once and steps frames. adCalls empties the whole event
// log, so its result covers just the time since the previous call.
class MenuScenesTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene("MainMenu", R"({"objects": [{"name": "Here"}]})");
        scene("GamePlay", R"({"objects": [{"name": "Play"}]})");
    }
    platform::SceneObject& at(const std::string& path) {
        // Throws on a wrong path, so a test ends with the path in its message instead of
        // dereferencing null.
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // The game ad ops the ad service was asked for, with their placements.
    std::vector<std::string> adCalls() {
        std::vector<std::string> out;
        // Load requests are left out because they come on their own schedule. What remains reads
        // like "showInterstitial 5", or the bare operation when the event carries no placement.
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "ad" && e["op"] != "loadInterstitial" && e["op"] != "loadRewarded")
                out.push_back(
                    e["op"].get<std::string>() +
                    (e.contains("placement") ? " " + std::to_string(e["placement"].get<int>()) : ""));
        return out;
    }
};

TEST_F(MenuScenesTest, SplashComponentsLoadTheMenuAfterTheirTime) {
    struct Case {
        const char* component;
        double seconds;
    };
    for (const Case c :
         {Case{R"({"type": "SplashScreen"})", 1.0}, Case{R"({"type": "StartNextScene"})", 6.0},
          Case{R"({"type": "StartNextScene", "fields": {"mPlaySceneInSeconds": 2.5}})", 2.5}}) {
        SCOPED_TRACE(c.component);
        scene("Splash", std::string(R"({"objects": [{"name": "S", "components": [)") + c.component + "]}]}");
        start();
        engine().loadSceneNow("Splash");
        // Checks two frames either side of the deadline. At 60 frames a second, 2.5 s is 150
        // frames: after 148 the splash must still be up, and after 152 the menu must be there.
        frames(static_cast<int>(c.seconds * 60) - 2);
        EXPECT_EQ(engine().sceneName(), "Splash");
        frames(4);
        EXPECT_EQ(engine().sceneName(), "MainMenu");
        engine_.reset();
    }
}

TEST_F(MenuScenesTest, TheLoadingSceneRunsFromAFrozenTimeScaleAndEndsOnAFullBar) {
    scene("Loading", R"({"objects": [
        {"name": "Loader", "components": [{"type": "Loading", "fields": {"fillImag": "/Canvas/Fill"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Fill", "components": [{"type": "Image", "fields": {"fillMethod": "horizontal"}}]}]}]})");
    start();
    engine().loadSceneNow("Loading");
    // Set after the load, so it is the scene's own components that must bring the scale back to 1
    // in their first frame.
    platform::Time::setScale(0); // left by a paused level
    at("/Canvas/Fill").getComponent<platform::Image>()->setFillAmount(0);
    frames(1);
    EXPECT_EQ(platform::Time::scale(), 1.0);
    float lastFill = 0;
    int frame = 0;
    // The fill is read before each step because the step that switches scenes takes /Canvas/Fill
    // away, and at() would then throw. The cap of 600 frames, ten seconds, keeps a bar that stops
    // short from looping forever.
    while (engine().sceneName() == "Loading" && frame++ < 600) {
        lastFill = at("/Canvas/Fill").getComponent<platform::Image>()->fillAmount();
        frames(1);
    }
    EXPECT_EQ(engine().sceneName(), "GamePlay");
    EXPECT_GT(lastFill, 0.98f); // the last frame of the bar's run to full
    // A load done at once still shows a second of bar.
    EXPECT_GE(frame, 60);
}

TEST_F(MenuScenesTest, EitherOfTwoFreezingPanelsRestoresTimeWhenHidden) {
    scene("Panels", R"({"objects": [
        {"name": "A", "active": false, "components": [{"type": "SetTimeScalezero"}]},
        {"name": "B", "active": false, "components": [{"type": "SetTimeScalezero"}]}]})");
    start();
    engine().loadSceneNow("Panels");
    frames(1);
    for (const char* first : {"/A", "/B"}) {
        SCOPED_TRACE(first);
        at("/A").setActive(true);
        at("/B").setActive(true);
        EXPECT_EQ(platform::Time::scale(), 0.0);
        // The other panel is still open here, yet time runs again: the panels do not count one
        // another, and whichever hides first restores the scale.
        at(first).setActive(false);
        EXPECT_EQ(platform::Time::scale(), 1.0);
        at("/A").setActive(false);
        at("/B").setActive(false);
    }
}

TEST_F(MenuScenesTest, TheFrameRateIsTheWholeRunsAverage) {
    scene("Fps", R"({"objects": [{"name": "F", "components": [{"type": "Text"},
        {"type": "FPSDisplay", "fields": {"display_Text": "/F:Text"}}]}]})");
    start();
    engine().loadSceneNow("Fps");
    frames(120);
    const FPSDisplay& fps = *at("/F").getComponent<FPSDisplay>();
    EXPECT_EQ(fps.avgFrameRate, 60);
    EXPECT_EQ(at("/F").getComponent<platform::Text>()->text, "60 FPS");
    // These add 3 s to the 2 s already run. An average over recent frames alone would read 20
    // here, so 36 shows that the early frames still count.
    for (int i = 0; i < 60; ++i)
        engine().frame(1.0 / 20.0);
    // 181 frames over 5 s of real time.
    EXPECT_EQ(fps.avgFrameRate, 36);
}

TEST_F(MenuScenesTest, AdIdsMapToTheirPlacementsAndOthersShowNothing) {
    scene("Ads", R"({"objects": [{"name": "M", "components": [{"type": "AdsManager"}]}]})");
    start();
    engine().loadSceneNow("Ads");
    frames(60); // an interstitial is loaded
    AdsManager& ads = *at("/M").getComponent<AdsManager>();
    platform::AdMediation& service = engine().require<platform::AdMediation>();
    // Throws away what was logged during start-up, so the first id below is judged on its own
    // call.
    adCalls();
    // Pairs of the id given to ShowInterstitial and the placement expected at the service; -1
    // stands for no ad call at all. The mapping is not in order: id 2 gives placement 6 and id 3
    // gives 5.
    for (const auto& [id, placement] :
         {std::pair{0, 1}, {1, 2}, {2, 6}, {3, 5}, {4, 4}, {5, -1}, {-1, -1}, {99, -1}}) {
        SCOPED_TRACE(id);
        ads.ShowInterstitial(id);
        const auto calls = adCalls();
        if (placement < 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        EXPECT_EQ(calls, std::vector<std::string>{"showInterstitial " + std::to_string(placement)});
        service.closeShown();
        frames(60); // the next one, asked for after the last was shown
    }
}

TEST_F(MenuScenesTest, APanelsTriggerAsksForItsAdEachTimeItOpensButABannerTriggerNever) {
    scene("Panels", R"({"objects": [
        {"name": "M", "components": [{"type": "AdsManager"}]},
        {"name": "Banner", "components": [{"type": "MedioAdTriggererScript", "fields": {"isShowBanner": true}}]},
        {"name": "Fail", "active": false, "components": [{"type": "MedioAdTriggererScript", "fields": {"adID": 3}}]}]})");
    start();
    engine().loadSceneNow("Panels");
    frames(60);
    // The banner trigger has been active since the load, so a request from it would be in the log
    // by now.
    EXPECT_TRUE(adCalls().empty());
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        at("/Fail").setActive(true);
        // No frame is stepped between opening the panel and this check, so the request has to come
        // from the activation itself. adID 3 arrives as placement 5, the same mapping as in the
        // test above.
        EXPECT_EQ(adCalls(), std::vector<std::string>{"showInterstitial 5"});
        engine().require<platform::AdMediation>().closeShown();
        // Hiding the panel lets the second visit activate it again, and the frames give the next
        // interstitial time to load.
        at("/Fail").setActive(false);
        frames(60);
    }
}

} // namespace
