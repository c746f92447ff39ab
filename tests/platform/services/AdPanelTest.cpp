/*
 * Checks the panel that appears over a running mission while the ad service shows an ad. The tests
 * start an ad through the game manager or the service, let frames or seconds pass, press the
 * panel's button and read the result from the scene and the mission's time.
 */
#include "../../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/TouchRouting.h"

namespace {

// Begins each test in the first mission with a panel created at the origin, unrotated. The wait
// after that is needed because a rewarded video shown before it is loaded would fail and the panel
// would have nothing to present.
class AdPanelTest : public GameplayTest {
  protected:
    void SetUp() override {
        play(PlayMode::Mission, 1);
        panel_ = engine_->instantiate({"AdPanel"}, {}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(panel_, nullptr);
        seconds(1); // the rewarded video asked for at start-up is ready
    }
    platform::SceneObject* panel_ = nullptr;
};

TEST_F(AdPanelTest, ARewardedVideoCountsDownBeforeItsButtonCollects) {
    GameManager& gm = *GameManager::instance.get();
    gm.TimeIncreaseMission();
    frames(1);
    EXPECT_TRUE(at("/AdPanel/Panel").activeSelf());
    EXPECT_EQ(textAt("/AdPanel/Panel/Message"), "Reward in 5");
    // Slightly more than the five seconds of the countdown, so that rounding in the frame times
    // cannot leave it unfinished.
    seconds(5.1);
    EXPECT_EQ(textAt("/AdPanel/Panel/Message"), "Reward ready");
    EXPECT_EQ(textAt("/AdPanel/Panel/Close/Label"), "Collect");
    ASSERT_TRUE(at("/AdPanel/Panel/Close").getComponent<platform::Button>()->tap());
    frames(2);
    EXPECT_FALSE(at("/AdPanel/Panel").activeSelf());
    // The 120 is paid only after the button is tapped; the test below closes the ad after two
    // seconds and finds 0.
    EXPECT_EQ(gm.m_leftTime, 120.0f);
}

TEST_F(AdPanelTest, ClosingARewardedVideoEarlyPaysNothing) {
    GameManager& gm = *GameManager::instance.get();
    gm.TimeIncreaseMission();
    seconds(2);
    ASSERT_TRUE(at("/AdPanel/Panel/Close").getComponent<platform::Button>()->tap());
    frames(2);
    EXPECT_FALSE(engine_->require<platform::AdMediation>().showing());
    EXPECT_FALSE(at("/AdPanel/Panel").activeSelf());
    EXPECT_EQ(gm.m_leftTime, 0.0f);
}

TEST_F(AdPanelTest, AnInterstitialClosesAtOnce) {
    // Goes straight to the service, as no reward is involved. The button works after a single
    // frame, without a countdown.
    engine_->require<platform::AdMediation>().showInterstitial(4);
    frames(1);
    EXPECT_EQ(textAt("/AdPanel/Panel/Message"), "Advertisement");
    at("/AdPanel/Panel/Close").getComponent<platform::Button>()->tap();
    frames(1);
    EXPECT_FALSE(at("/AdPanel/Panel").activeSelf());
}

TEST_F(AdPanelTest, TheBannerIsAThinStripClearOfEveryHudButtonThatLetsTouchesThrough) {
    platform::SceneObject& strip = at("/AdPanel/Banner");
    EXPECT_TRUE(strip.activeSelf()) << "the level asks for the banner at start-up";
    const auto rect = platform::ui::screenRect(strip);
    ASSERT_TRUE(rect);
    EXPECT_LE(rect->size().y, 16.0f);
    // The hit test at the strip's own centre must find something else, or nothing, so a touch
    // there is not swallowed by the banner.
    EXPECT_NE(platform::ui::widgetAt(rect->center()).widget.get(), &strip);
    for (const char* path : {"/Canvas/Hud/Start", "/Canvas/Hud/Pause"}) {
        const auto button = platform::ui::screenRect(at(path));
        ASSERT_TRUE(button);
        // Touching edges are allowed: a button is clear if it ends where the strip's y range
        // begins, or lies wholly to one side of it in x.
        EXPECT_TRUE(button->max.y <= rect->min.y || button->min.x >= rect->max.x ||
                    button->max.x <= rect->min.x)
            << path << " lies under the banner";
    }
    GameManager::instance.get()->BtnPause();
    frames(1);
    EXPECT_FALSE(strip.activeSelf()) << "pause hides the banner";
}

} // namespace
