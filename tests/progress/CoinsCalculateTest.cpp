/*
 * Checks the TM coin display, which adds 500 to the number in its text whenever its panel is
 * shown, and leaves the stored score alone. counter() prepares the panel hidden, and each test
 * starts the count by activating it.
 */
#include "../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "progress/CoinsCalculate.h"

namespace {

class CoinsCalculateTest : public GameplayTest {
protected:
    CoinsCalculate& counter(const std::string& shown) {
        play(PlayMode::TM, 1);
        platform::SceneObject& panel = engine_->createObject("Panel");
        panel.setActive(false);
        auto& text = engine_->createObject("Coins", &panel).addComponent<platform::Text>();
        text.text = shown;
        auto& c = panel.addComponent<CoinsCalculate>();
        c.achievedCoinsTM = &text;
        panel_ = &panel;
        return c;
    }
    platform::SceneObject* panel_ = nullptr;
};

TEST_F(CoinsCalculateTest, CountsTheShownNumberUpBy500InTenRealTimeStepsEachTimeThePanelShows) {
    counter("500");
    engine_->clock().setScale(0); // the complete panel's display runs on real time
    panel_->setActive(true);
    seconds(0.45);
    // Read 0.45 seconds into a count that must be over by 0.95, so the value has to lie strictly
    // between both ends.
    const int midway = std::stoi(textAt("/Panel/Coins"));
    EXPECT_GT(midway, 500);
    EXPECT_LT(midway, 1000);
    seconds(0.5);
    EXPECT_EQ(textAt("/Panel/Coins"), "1000");
    seconds(1);
    EXPECT_EQ(textAt("/Panel/Coins"), "1000") << "it stops at 500 more";
    // Showing the panel again counts on from the displayed 1000, not from the first 500.
    panel_->setActive(false);
    panel_->setActive(true);
    seconds(1);
    EXPECT_EQ(textAt("/Panel/Coins"), "1500");
    EXPECT_EQ(Preferences::Instance().Score(), 0) << "it only shows";
}

TEST_F(CoinsCalculateTest, ATextThatIsNoNumberCountsFromZero) {
    counter("lots");
    panel_->setActive(true);
    seconds(1);
    EXPECT_EQ(textAt("/Panel/Coins"), "500");
}

} // namespace
