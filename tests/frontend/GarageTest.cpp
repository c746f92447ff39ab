// The robot garage: ownership, browsing, buying and selecting.
#include "MenuFixture.h"

#include "frontend/RobotSelection.h"
#include "frontend/RobotState.h"
#include "platform/render/MeshRenderer.h"
#include "progress/PreferenceKeys.h"

namespace {

// Works the robot garage through its buttons and compares three places that must agree: the
// RobotState components under /Robots, the widgets of the panel and the stored preferences.
// Ownership is kept in the store as the robot's own id under that robot's key, and the robot in
// use as CarId. Tests that need a given ownership write it through the callback of openMenu, so
// that it is in place when the garage starts. Tests that run several rounds drop the engine after
// each, and the next round opens its own menu.
const std::string Garage = "/Canvas/RobotSelectionPanel";

class GarageTest : public MenuTest {
  protected:
    RobotSelection& garage() { return component<RobotSelection>(Garage); }
    RobotState& robot(int i) { return component<RobotState>("/Robots/Robot" + std::to_string(i)); }
    // Looks at all six models even after finding one, so that a second visible model is reported.
    // Returns -1 when none is shown.
    int shownModel() {
        int found = -1;
        for (int i = 0; i < 6; ++i)
            if (shown("/Robots/Robot" + std::to_string(i))) {
                EXPECT_EQ(found, -1) << "two models shown";
                found = i;
            }
        return found;
    }
    // Select and the three signs of an unowned robot exclude each other: exactly one side is
    // visible.
    void expectOwnedLook(bool owned) {
        EXPECT_EQ(shown(Garage + "/Select"), owned);
        EXPECT_EQ(shown(Garage + "/Buy"), !owned);
        EXPECT_EQ(shown(Garage + "/Padlock"), !owned);
        EXPECT_EQ(shown(Garage + "/PriceTag"), !owned);
    }
};

TEST_F(GarageTest, FirstRunOwnsOnlyTheStartingRobot) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Score, 150); });
    // Discards the events from opening the menu, so that the "Robot Selection" event found below
    // must come from entering the garage.
    drainEvents();
    openGarage();
    const auto seen = labels(drainEvents());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Robot Selection"), seen.end());
    EXPECT_EQ(RobotSelection::instance.get(), &garage());
    EXPECT_EQ(Preferences::Instance().CarId(), 0);
    EXPECT_TRUE(shown("/Robots"));
    EXPECT_EQ(shownModel(), 0);
    expectOwnedLook(true);
    EXPECT_EQ(textAt(Garage + "/Price"), "Free");
    EXPECT_EQ(textAt(Garage + "/Coins/Cash"), "150");
    EXPECT_EQ(textAt(Garage + "/RobotName"), robot(0).RobotName);
    // Each Next moves on by one robot. Robot 0 costs 0, so the price check against the previous
    // robot also proves that robots 1 to 5 all cost something.
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        press(Garage + "/Next");
        EXPECT_EQ(shownModel(), i);
        EXPECT_TRUE(robot(i).Locked);
        expectOwnedLook(false);
        EXPECT_EQ(textAt(Garage + "/Price"), std::to_string(robot(i).Price));
        EXPECT_GT(robot(i).Price, robot(i - 1).Price);
    }
}

TEST_F(GarageTest, TheRosterIsTheRobotsOfThePlaySceneById) {
    openMenu();
    openGarage();
    ASSERT_EQ(garage().Robots.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The position in the roster must equal the id: browsing counts positions, while the
        // ownership keys and CarId hold ids.
        EXPECT_EQ(garage().Robots[i].get()->getComponent<RobotState>()->RobotId, i);
        EXPECT_FALSE(robot(i).RobotName.empty());
        const auto* renderer = at("/Robots/Robot" + std::to_string(i)).getComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, "Robot");
    }
    EXPECT_EQ(robot(0).Price, 0);
    EXPECT_FALSE(robot(0).Locked);
}

TEST_F(GarageTest, OnlyTheRobotsOwnIdUnderItsKeyMakesItOwned) {
    // Only the value 3 under robot 3's key counts as owned. A plain 1 used as a flag does not, nor
    // does 33, which merely contains the digit.
    for (const auto& [value, owned] : {std::pair{3, true}, {1, false}, {0, false}, {33, false}}) {
        SCOPED_TRACE(value);
        // The copy in the capture is needed because a structured binding cannot be captured by its
        // plain name before C++20.
        openMenu([value = value](platform::PreferencesStore& s) {
            s.setInt(PreferenceKeys::robotOwned(3), value);
        });
        openGarage();
        EXPECT_EQ(robot(3).Locked, !owned);
        // The key of robot 3 must not unlock its neighbour.
        EXPECT_TRUE(robot(2).Locked);
        for (int i = 0; i < 3; ++i)
            press(Garage + "/Next");
        expectOwnedLook(owned);
        engine_.reset();
    }
}

TEST_F(GarageTest, BuyingWithTheExactPriceLeavesNothingAndOneCoinLessIsRefused) {
    // The number of coins missing: 0 pays the exact price, 1 leaves the player one coin short.
    for (const int short_ : {0, 1}) {
        SCOPED_TRACE(short_);
        openMenu();
        openGarage();
        const int price = robot(2).Price;
        // The balance is set only now because it depends on the price, which is read from the open
        // garage.
        Preferences::Instance().SetScore(price - short_);
        press(Garage + "/Next");
        press(Garage + "/Next");
        press(Garage + "/Buy");
        frames(1);
        // Buy only asks; nothing is paid until Yes is pressed in the dialog.
        ASSERT_TRUE(shown(Garage + "/BuyDialog"));
        press(Garage + "/BuyDialog/Yes");
        frames(1);
        EXPECT_FALSE(shown(Garage + "/BuyDialog"));
        const bool bought = short_ == 0;
        EXPECT_EQ(store().getInt(PreferenceKeys::Score), bought ? 0 : price - 1);
        EXPECT_EQ(robot(2).Locked, !bought);
        // A purchase writes the robot's id, here 2, in the form the garage accepts as ownership. A
        // refused one leaves the key unset, which reads as 0.
        EXPECT_EQ(store().getInt(PreferenceKeys::robotOwned(2)), bought ? 2 : 0);
        EXPECT_EQ(shown(Garage + "/InsufficientPanel"), !bought);
        expectOwnedLook(bought);
        // Buying does not select; the garage remembers the purchase at its next start.
        EXPECT_EQ(Preferences::Instance().CarId(), 0);
        if (bought) {
            reopenMenu();
            openGarage();
            EXPECT_FALSE(robot(2).Locked);
        } else {
            press(Garage + "/InsufficientPanel/Ok");
            EXPECT_FALSE(shown(Garage + "/InsufficientPanel"));
        }
        engine_.reset();
    }
}

TEST_F(GarageTest, AnOwnedRobotIsNeverCharged) {
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::Score, 100000); });
    openGarage();
    // Called directly because the Buy button is hidden for an owned robot. The balance is large
    // enough that a charge would show.
    garage().BuyYes(); // robot 0, owned from the start
    EXPECT_EQ(store().getInt(PreferenceKeys::Score), 100000);
    EXPECT_TRUE(shown(Garage + "/InsufficientPanel"));
}

TEST_F(GarageTest, BrowsingStopsAtBothEndsAndANewVisitStartsAtTheRobotInUse) {
    openMenu();
    openGarage();
    press(Garage + "/Previous");
    EXPECT_EQ(garage().count, 0);
    EXPECT_EQ(shownModel(), 0);
    // Five steps lead from robot 0 to robot 5. The three further presses must change nothing,
    // neither wrapping round nor passing the end.
    for (int i = 0; i < 8; ++i)
        press(Garage + "/Next");
    EXPECT_EQ(garage().count, 5);
    EXPECT_EQ(shownModel(), 5);
    EXPECT_EQ(textAt(Garage + "/RobotName"), robot(5).RobotName);
    press(Garage + "/Back");
    frames(1);
    EXPECT_FALSE(shown("/Robots"));
    EXPECT_TRUE(shown("/Canvas/MainMenuPanel"));
    // Browsing to robot 5 did not change the robot in use, so leaving puts the position back to 0.
    EXPECT_EQ(garage().count, 0);
    // The main menu runs its showcase again on returning, with Play hidden, so Play is brought up
    // before it is pressed.
    component<LiveMenuHandler>("/Canvas/MainMenuPanel").showPlay();
    press("/Canvas/MainMenuPanel/Play");
    frames(1);
    EXPECT_EQ(shownModel(), 0);
}

TEST_F(GarageTest, StatBarsShowEachStatAsAFraction) {
    openMenu();
    openGarage();
    RobotState& r = robot(0);
    // The values are overwritten by hand and redrawn by Show(). A bar's fill is the stat divided
    // by 100, so a carSpeed of 75 fills 0.75.
    r.Damge = 50;
    r.Power = 20;
    r.carSpeed = 75;
    r.Health = 100;
    garage().Show();
    EXPECT_FLOAT_EQ(component<platform::Image>(Garage + "/Stats/DamageRow/Damage").fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(component<platform::Image>(Garage + "/Stats/PowerRow/Power").fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(component<platform::Image>(Garage + "/Stats/SpeedRow/Speed").fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(component<platform::Image>(Garage + "/Stats/HealthRow/Health").fillAmount(), 1.0f);
}

TEST_F(GarageTest, SelectStoresTheRobotAndOpensTheModeScreen) {
    // Robot 1 has to be owned, or its page would offer Buy in place of Select.
    openMenu([](platform::PreferencesStore& s) { s.setInt(PreferenceKeys::robotOwned(1), 1); });
    openGarage();
    press(Garage + "/Next");
    press(Garage + "/Select");
    frames(1);
    EXPECT_EQ(store().getInt(PreferenceKeys::CarId), 1);
    EXPECT_FALSE(shown(Garage));
    EXPECT_TRUE(shown("/Canvas/ModeSelectionPanel"));
}

} // namespace
