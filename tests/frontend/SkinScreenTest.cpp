// The four skin screens of the menu: browsing the schemes, buying skins with coins, marking them for the
// next LM level and leaving for each screen's own destination; and the garage's way into them.
#include "../platform/core/EngineFixture.h"

#include "frontend/CanvasMenu.h"
#include "frontend/RobotSelection.h"
#include "frontend/RobotState.h"
#include "frontend/SkinScreen.h"
#include "frontend/SkinScreenEntry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

#include <array>
#include <string>

namespace {

// Runs the four skin screens in a scene generated as JSON text, with the shared tests repeated for
// each robot. The skinScreens table gives each screen's component type and preference keys, and
// screenObject and menuScene build the panels, previews and garage from it. The fixture's load
// must come first: it starts this scene with chosen locks and coins. After it, open enters a
// screen through the garage's Customise button. schemeRed supplies the colours both for the scene
// and for the checks, so the red on a preview tells which scheme it wears.
struct ScreenKeys {
    // Also the number in the panel and preview names and the row's position in skinScreens, which
    // one test indexes by robot. Rows must stay in this order.
    int robot;
    // Names the component in the scene and in its buttons' onClick targets, and becomes the suffix
    // of the test names, so it must be unique.
    const char* type;
    // Purchase flags, indexed by skin number minus one: owned[0] belongs to skin 1.
    const char* owned[2];
    // Flags set by a Select button, with the same indexing. Buying leaves them at 0. Their
    // spelling does not follow from the owned keys: sb1 goes with bs1s.
    const char* chosen[2];
};

// Robot by robot: the screen's component and the keys it must use.
constexpr std::array<ScreenKeys, 4> skinScreens{{
    {0, "customhandlingScript", {"pc1", "pc2"}, {"pc1s", "pc2s"}},
    {1, "customhandling1", {"sb1", "sb2"}, {"bs1s", "bs2s"}},
    {2, "customhandling2", {"sg1", "sg2"}, {"gs1s", "gs2s"}},
    {3, "customhandling3", {"sr1", "sr2"}, {"rs1s", "rs2s"}},
}};

// Coins for skin 1 and skin 2, indexed by skin number minus one. The scene and the purchase checks
// both take them from here, so the limits tested move with the prices.
constexpr int skinPrice[2] = {250, 480};

std::string colour(float r) {
    // Only red varies, so reading that one channel is enough to identify a scheme.
    return "[" + std::to_string(r) + ", 0.5, 0.5, 1]";
}

// Scheme s of robot k wears red k * 0.1 + s * 0.01 + 0.2 on the car and + 0.5 on the robot.
float schemeRed(int robot, int scheme, bool car) {
    // Robot 2 in scheme 1 wears 0.2 + 0.01 + 0.2 = 0.41 on the car and 0.71 on the robot. The six
    // values of one robot differ from each other, but robot 3's car shares 0.50 to 0.52 with robot
    // 0's robot form, so a red identifies a scheme only together with the body it was read from.
    return 0.1f * robot + 0.01f * scheme + (car ? 0.2f : 0.5f);
}

// Builds one panel as a JSON object: the screen component with its field references, and the child
// controls those references point at. Child names here must match the paths written into the
// fields.
std::string screenObject(const ScreenKeys& k) {
    const std::string p = "/Canvas/SkinPanel" + std::to_string(k.robot);
    const std::string previews = "/SkinPreviews/Robot" + std::to_string(k.robot);
    std::string fields =
        R"("car1body": ")" + previews + R"(/Car", "robot1body": ")" + previews + R"(/Robot", )";
    // Three schemes, each with a one-material set for either form. Every piece ends in a comma
    // because more fields follow; the last field, coinstext, has none, as JSON allows no trailing
    // comma.
    for (int s = 0; s < 3; ++s) {
        fields += R"("car1material)" + std::to_string(s) + R"(": [{"color": )" +
                  colour(schemeRed(k.robot, s, true)) + "}], ";
        fields += R"("robot1material)" + std::to_string(s) + R"(": [{"color": )" +
                  colour(schemeRed(k.robot, s, false)) + "}], ";
    }
    fields += R"("customizationpanel": ")" + p + R"(", "robotpanel": "/Canvas/RobotSelectionPanel", )";
    fields += R"("pricet1": )" + std::to_string(skinPrice[0]) + R"(, "pricet2": )" +
              std::to_string(skinPrice[1]) + ", ";
    fields += R"("pricetext": ")" + p + R"(/Tag1", "pricetext1": ")" + p + R"(/Tag2", )";
    // Pairs of field name and child name, split at the colon: for robot 0, "bybtn:Buy1" becomes
    // "bybtn": "/Canvas/SkinPanel0/Buy1". The field numbers do not match the schemes: selectbtn2
    // is the standard scheme's Select0, and selectbtn1 is Select2.
    for (const char* f : {"bybtn:Buy1", "pricebtn:Tag1", "selectbtn:Select1", "selectbtn2:Select0",
                          "bybtn1:Buy2", "pricebtn1:Tag2", "selectbtn1:Select2", "lockimg:Lock"}) {
        const std::string s = f;
        const auto colon = s.find(':');
        fields += "\"" + s.substr(0, colon) + "\": \"" + p + "/" + s.substr(colon + 1) + "\", ";
    }
    fields += R"("customCars": [")" + previews + R"("], "selectioncam": "/Robots/SelectionCamera", )";
    // Only screen 0 gets a mode screen to go to, which is why its Select leads elsewhere than the
    // others'.
    if (k.robot == 0) fields += R"("modeselection": "/Canvas/ModeSelectionPanel", )";
    fields += R"("coinstext": ")" + p + R"(/Coins")";
    // Returns the component list for one control: a button that calls the given operation on the
    // panel's own screen component, with buyBtnAnimation added for the two Buy buttons.
    const auto button = [&](const char* op, bool buy) {
        return R"([{"type": "Button", "fields": {"onClick": [{"target": ")" + p + R"(", "component": ")" +
               k.type + R"(", "operation": ")" + op + R"(", "args": []}]}})" +
               (buy ? R"(, {"type": "buyBtnAnimation"}])" : "]");
    };
    // The panel starts inactive, so it appears only once the garage opens it. The operations are
    // numbered one above the scheme they select: Select0 calls onclickselect1 and Select2 calls
    // onclickselect3. The Coins text starts as "scene text", so a balance read there later must
    // have been written by the screen.
    return R"({"name": "SkinPanel)" + std::to_string(k.robot) +
           R"(", "active": false, "components": [{"type": ")" + k.type + R"(", "fields": {)" + fields +
           R"(}}], "children": [
        {"name": "Buy1", "components": )" +
           button("BuyYes", true) + R"(},
        {"name": "Tag1", "components": [{"type": "Text"}]},
        {"name": "Select1", "components": )" +
           button("onclickselect2", false) + R"(},
        {"name": "Select0", "components": )" +
           button("onclickselect1", false) + R"(},
        {"name": "Buy2", "components": )" +
           button("BuyYes1", true) + R"(},
        {"name": "Tag2", "components": [{"type": "Text"}]},
        {"name": "Select2", "components": )" +
           button("onclickselect3", false) + R"(},
        {"name": "Lock"},
        {"name": "Coins", "components": [{"type": "Text", "fields": {"text": "scene text"}}]}]})";
}

// Assembles the whole scene: menu, garage, roster, previews and canvas. The flags lock robots 0 to
// 3.
std::string menuScene(const std::array<bool, 4>& locked) {
    std::string roster, rosterRefs, screens, screenRefs, previews;
    // Six robots against four screens: robots 4 and 5 are there to show the garage offering no
    // skins, and they are locked in every scene.
    for (int i = 0; i < 6; ++i) {
        const bool isLocked = i < 4 ? locked[static_cast<std::size_t>(i)] : true;
        // The comma goes before each entry but the first. Robot0 alone starts active, as the model
        // standing in the garage.
        roster += std::string(i ? ", " : "") + R"({"name": "Robot)" + std::to_string(i) + R"(", "active": )" +
                  (i == 0 ? "true" : "false") +
                  R"(, "components": [{"type": "RobotState", "fields": {"RobotId": )" + std::to_string(i) +
                  R"(, "Locked": )" + (isLocked ? "true" : "false") + "}}]}";
        rosterRefs += std::string(i ? ", " : "") + "\"/Robots/Robot" + std::to_string(i) + "\"";
    }
    for (const ScreenKeys& k : skinScreens) {
        // The panels follow ModeSelectionPanel in the children list, so even the first needs a
        // comma before it. The two lists below start empty, and there robot 0 goes without.
        screens += ", " + screenObject(k);
        screenRefs +=
            std::string(k.robot ? ", " : "") + "\"/Canvas/SkinPanel" + std::to_string(k.robot) + "\"";
        previews += std::string(k.robot ? ", " : "") + R"({"name": "Robot)" + std::to_string(k.robot) +
                    R"(", "active": false, "children": [
            {"name": "Car", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
            {"name": "Robot", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]}]})";
    }
    return R"({"objects": [
        {"name": "Menu", "components": [{"type": "AudioSource"}, {"type": "CanvasMenu"}]},
        {"name": "Garage", "components": [{"type": "RobotSelection", "fields": {"Robots": [)" +
           rosterRefs + R"(]}}]},
        {"name": "Robots", "children": [{"name": "SelectionCamera", "active": false}, )" +
           roster + R"(]},
        {"name": "SkinPreviews", "children": [)" +
           previews + R"(]},
        {"name": "Canvas", "children": [
            {"name": "RobotSelectionPanel", "children": [
                {"name": "SkinEntry", "components": [{"type": "SkinScreenEntry", "fields": {
                    "screens": [)" +
           screenRefs + R"(],
                    "customiseBtn": "/Canvas/RobotSelectionPanel/SkinEntry/Customise"}}],
                 "children": [{"name": "Customise", "components": [{"type": "Button", "fields": {"onClick": [
                     {"target": "/Canvas/RobotSelectionPanel/SkinEntry", "component": "SkinScreenEntry",
                      "operation": "OpenSkins", "args": []}]}}]}]}]},
            {"name": "ModeSelectionPanel", "active": false})" +
           screens + R"(]}]})";
}

// One test may call load several times. Each call replaces the engine, so screens, buttons and
// objects obtained before it must be fetched again.
class SkinScreenTest : public testing_support::EngineTest {
  protected:
    // A first run of the menu with these robots (0 to 3) locked in the garage and this many coins; the
    // menu and garage singletons set.
    void load(std::array<bool, 4> locked = {false, false, false, false}, int coins = 0) {
        scene("Menu", menuScene(locked));
        std::filesystem::create_directories(content_.path() / "audio");
        // The test's content folder is separate from the source content, so the click sound has to
        // be copied in. Overwriting matters because a second load in the same test finds the file
        // already there.
        std::filesystem::copy_file(
            std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "audio" / "ui_click.wav",
            content_.path() / "audio" / "ui_click.wav", std::filesystem::copy_options::overwrite_existing);
        engine_.reset();
        start();
        store().deleteAll(); // each visit here starts from a first run
        // The garage rebuilds its locks from the ownership keys as it starts: the robots meant to be
        // unlocked are owned.
        for (int i = 1; i < 4; ++i)
            if (!locked[static_cast<std::size_t>(i)]) store().setInt("robotId" + std::to_string(i), i);
        // Set after the store is wiped and before the scene loads, so the screens find this
        // balance when they start.
        Preferences::Instance().SetScore(coins);
        engine().loadSceneNow("Menu");
        // The screens reach the menu and the garage through these static instances, so they are
        // pointed at this scene's objects before the first frame runs.
        CanvasMenu::instance = at("/Menu").getComponent<CanvasMenu>();
        CanvasMenu::instance->audioSource = at("/Menu").getComponent<platform::AudioSource>();
        RobotSelection::instance = at("/Garage").getComponent<RobotSelection>();
        frames(1);
        // Start-up events would otherwise be counted by the first call to clicks.
        engine().events().drain();
    }
    // Opens robot k's screen from the garage as a player would.
    SkinScreen& open(int robot) {
        // The garage's count decides which screen Customise leads to. The frame after it lets the
        // entry show or hide the control for the new robot before the tap.
        RobotSelection::instance->count = robot;
        frames(1);
        EXPECT_TRUE(
            at("/Canvas/RobotSelectionPanel/SkinEntry/Customise").getComponent<platform::Button>()->tap());
        frames(1);
        return screen(robot);
    }
    SkinScreen& screen(int robot) {
        // The four component types are all found through their common base, so the tests need no
        // case for each screen.
        return *at("/Canvas/SkinPanel" + std::to_string(robot)).getComponent<SkinScreen>();
    }
    platform::SceneObject& at(const std::string& path) {
        // Throws with the path in the message, so the other helpers can use the result without a
        // null check.
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool shown(int robot, const char* child) {
        return at("/Canvas/SkinPanel" + std::to_string(robot) + "/" + child).activeSelf();
    }
    platform::Button& button(int robot, const char* child) {
        return *at("/Canvas/SkinPanel" + std::to_string(robot) + "/" + child)
                    .getComponent<platform::Button>();
    }
    std::string text(int robot, const char* child) {
        return at("/Canvas/SkinPanel" + std::to_string(robot) + "/" + child)
            .getComponent<platform::Text>()
            ->text;
    }
    float wornRed(int robot, const char* body) {
        const auto& set = at("/SkinPreviews/Robot" + std::to_string(robot) + "/" + body)
                              .getComponent<platform::MeshRenderer>()
                              ->materials;
        // -1 stands for a preview with no material, a value that no scheme's red can equal.
        return set.empty() ? -1.0f : set[0].color.r;
    }
    int clicks() {
        int n = 0;
        // Draining removes events of every kind, so each call counts the clicks since the last one
        // and a bare call resets the count.
        for (const auto& e : engine().events().drain())
            if (e["kind"] == "sound" && e["clip"] == "ui_click") ++n;
        return n;
    }
    // Asks the current engine each time, so it stays right after load has replaced the engine.
    platform::PreferencesStore& store() { return engine().require<platform::PreferencesStore>(); }
};

// Runs each of its tests once for every row of skinScreens.
class EveryScreen : public SkinScreenTest, public ::testing::WithParamInterface<ScreenKeys> {};

TEST_P(EveryScreen, BrowsingStopsAtBothEndsAndEveryPressClicks) {
    const ScreenKeys& k = GetParam();
    load();
    SkinScreen& s = open(k.robot);
    clicks();
    // From scheme 0, four presses give 1, 2, 2, 2: the last two meet the end, change nothing and
    // still click once each.
    const int expected[] = {1, 2, 2, 2};
    for (int want : expected) {
        s.Next();
        EXPECT_EQ(s.mycount, want);
        EXPECT_EQ(clicks(), 1);
    }
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Car"), schemeRed(k.robot, 2, true));
    // On the way back, 2 goes to 1, then to 0, and the third press stays there instead of wrapping
    // round.
    const int back[] = {1, 0, 0};
    for (int want : back) {
        s.Previous();
        EXPECT_EQ(s.mycount, want);
        EXPECT_EQ(clicks(), 1);
    }
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Car"), schemeRed(k.robot, 0, true));
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Robot"), schemeRed(k.robot, 0, false));
    // The standard scheme is never for sale, so its Select is the one control left on show.
    EXPECT_TRUE(shown(k.robot, "Select0"));
    for (const char* hidden : {"Buy1", "Tag1", "Buy2", "Tag2", "Lock", "Select1", "Select2"})
        EXPECT_FALSE(shown(k.robot, hidden)) << hidden;
}

TEST_P(EveryScreen, ASkinNotOwnedShowsItsPriceAndBuyAndAnOwnedOneItsSelect) {
    const ScreenKeys& k = GetParam();
    load();
    // Written after the menu has loaded and before the screen opens: skin 2 is owned and skin 1 is
    // not, so one walk through the schemes shows both states.
    store().setInt(k.owned[1], 1);
    SkinScreen& s = open(k.robot);
    s.Next();
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Car"), schemeRed(k.robot, 1, true));
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Robot"), schemeRed(k.robot, 1, false));
    EXPECT_EQ(text(k.robot, "Tag1"), std::to_string(skinPrice[0]));
    for (const char* child : {"Buy1", "Tag1", "Lock"})
        EXPECT_TRUE(shown(k.robot, child)) << child;
    for (const char* child : {"Buy2", "Tag2", "Select0", "Select1", "Select2"})
        EXPECT_FALSE(shown(k.robot, child)) << child;

    s.Next(); // skin 2 is owned already
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Car"), schemeRed(k.robot, 2, true));
    EXPECT_FLOAT_EQ(wornRed(k.robot, "Robot"), schemeRed(k.robot, 2, false));
    EXPECT_TRUE(shown(k.robot, "Select2"));
    for (const char* child : {"Buy1", "Tag1", "Buy2", "Tag2", "Lock", "Select0", "Select1"})
        EXPECT_FALSE(shown(k.robot, child)) << child;
}

TEST_P(EveryScreen, ExactlyThePriceBuysASkinAndOneCoinLessBuysNothing) {
    const ScreenKeys& k = GetParam();
    struct Case {
        int skin;
        int coins;
        bool bought;
    };
    // Each price is tried exactly and one coin short: 250 and 249 for skin 1, 480 and 479 for skin
    // 2.
    for (const Case c : {Case{1, skinPrice[0], true}, Case{1, skinPrice[0] - 1, false},
                         Case{2, skinPrice[1], true}, Case{2, skinPrice[1] - 1, false}}) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + " with " + std::to_string(c.coins) + " coins");
        load({false, false, false, false}, c.coins);
        SkinScreen& s = open(k.robot);
        EXPECT_EQ(text(k.robot, "Coins"), std::to_string(c.coins)) << "the balance at start-up";
        // A screen opens on scheme 0 after a new load, so pressing Next as many times as the
        // skin's number brings that skin up.
        for (int i = 0; i < c.skin; ++i)
            s.Next();
        clicks();
        const char* buy = c.skin == 1 ? "Buy1" : "Buy2";
        const char* tag = c.skin == 1 ? "Tag1" : "Tag2";
        const char* select = c.skin == 1 ? "Select1" : "Select2";
        ASSERT_TRUE(button(k.robot, buy).tap());
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(Preferences::Instance().Score(), c.bought ? 0 : c.coins);
        EXPECT_EQ(store().getInt("_score"), c.bought ? 0 : c.coins) << "saved at once";
        EXPECT_EQ(store().getInt(k.owned[c.skin - 1]), c.bought ? 1 : 0);
        // 2 - skin picks the other entry: skin 1 gives index 1 and skin 2 gives index 0.
        EXPECT_EQ(store().getInt(k.owned[2 - c.skin]), 0) << "the other skin";
        EXPECT_EQ(store().getInt(k.chosen[c.skin - 1]), 0) << "buying does not select";
        EXPECT_EQ(shown(k.robot, select), c.bought);
        EXPECT_EQ(shown(k.robot, buy), !c.bought);
        EXPECT_EQ(shown(k.robot, tag), !c.bought);
        EXPECT_EQ(shown(k.robot, "Lock"), !c.bought);
        // The text keeps the balance it started with. After 250 coins are spent from 250 it still
        // reads 250, while the stored score is 0.
        EXPECT_EQ(text(k.robot, "Coins"), std::to_string(c.coins)) << "not recounted by a purchase";
        if (c.bought) {
            Preferences::Instance().SetScore(1000);
            // The operation is called directly because the Buy button is hidden once the skin is
            // owned. 1000 coins would cover either price, so a second charge would show in the
            // score.
            c.skin == 1 ? s.BuyYes() : s.BuyYes1();
            EXPECT_EQ(Preferences::Instance().Score(), 1000) << "an owned skin is not charged again";
        }
    }
}

TEST_P(EveryScreen, ChoosingTheStandardSchemeLaterKeepsASkinsFlag) {
    const ScreenKeys& k = GetParam();
    load();
    store().setInt(k.owned[0], 1);
    SkinScreen& s = open(k.robot);
    s.Next();
    ASSERT_TRUE(button(k.robot, "Select1").tap());
    EXPECT_EQ(store().getInt(k.chosen[0]), 1);
    // Select closes the screen as well as storing the choice, so the test must open it again to
    // choose anew.
    EXPECT_FALSE(at("/Canvas/SkinPanel" + std::to_string(k.robot)).activeSelf());

    // Back in the garage (screen 0 went on to the mode screen), then into the screen again.
    at("/Canvas/ModeSelectionPanel").setActive(false);
    at("/Canvas/RobotSelectionPanel").setActive(true);
    // The menu was not loaded again, so this is the same component and the reference s still
    // holds.
    open(k.robot);
    EXPECT_EQ(s.mycount, 1) << "the scheme shown is kept for the visit";
    s.Previous();
    ASSERT_TRUE(button(k.robot, "Select0").tap());
    // The flag records that skin 1 was chosen at some time, not that it was the latest choice.
    // After skin 1 and then the standard scheme, these two keys read 1 and 0, just as they would
    // after skin 1 alone.
    EXPECT_EQ(store().getInt(k.chosen[0]), 1);
    EXPECT_EQ(store().getInt(k.chosen[1]), 0);
    // Choosing on one screen must not write another robot's keys, which differ by only a letter or
    // two.
    for (const ScreenKeys& other : skinScreens) {
        if (other.robot == k.robot) continue;
        EXPECT_EQ(store().getInt(other.chosen[0]), 0) << other.type;
    }
}

// The component type names each instance, so a failure shows which screen it belongs to.
INSTANTIATE_TEST_SUITE_P(Robots, EveryScreen, ::testing::ValuesIn(skinScreens),
                         [](const auto& info) { return std::string(info.param.type); });

// One way out of one screen, with the state expected afterwards.
struct Leaving {
    int robot;
    bool select; // a Select button, else Back
    // Whether the mode screen, the garage panel and the selection camera must be active once the
    // screen has closed.
    bool modeScreen, garage, camera;
};

class LeavingTest : public SkinScreenTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTest, GoesToItsDestinationAndPutsTheGarageRobotBack) {
    const Leaving& l = GetParam();
    load();
    // Stored beforehand to show whether leaving writes the car id. Select on screen 0 must turn
    // the 3 into 0, and every other way out must leave 3.
    Preferences::Instance().SetCarId(3);
    SkinScreen& s = open(l.robot);
    const std::string roster = "/Robots/Robot" + std::to_string(l.robot);
    const std::string previews = "/SkinPreviews/Robot" + std::to_string(l.robot);
    EXPECT_TRUE(at(previews).activeSelf());
    EXPECT_FALSE(at(roster).activeSelf()) << "the previews stand in for the garage's model";
    EXPECT_FALSE(at("/Canvas/RobotSelectionPanel").activeSelf());
    clicks();
    // Both operations are called directly; this scene has no Back button to tap.
    l.select ? s.onclickselect1() : s.backrobotselection();
    EXPECT_EQ(clicks(), 0) << "leaving does not click";
    EXPECT_EQ(at("/Canvas/ModeSelectionPanel").activeSelf(), l.modeScreen);
    EXPECT_EQ(at("/Canvas/RobotSelectionPanel").activeSelf(), l.garage);
    EXPECT_EQ(at("/Robots/SelectionCamera").activeSelf(), l.camera);
    EXPECT_FALSE(at(previews).activeSelf());
    EXPECT_FALSE(at("/Canvas/SkinPanel" + std::to_string(l.robot)).activeSelf());
    EXPECT_TRUE(at(roster).activeSelf()) << "the robot the garage shows is back on its stand";
    EXPECT_EQ(Preferences::Instance().CarId(), l.modeScreen ? l.robot : 3)
        << "going on to play from a skin screen plays its robot";
}

// Screen 0 is the exception: Select goes to the mode screen with the camera on, and Back goes to
// the garage with the camera off. Screens 1 to 3 return to the garage with the camera on either
// way.
INSTANTIATE_TEST_SUITE_P(
    Destinations, LeavingTest,
    ::testing::Values(Leaving{0, true, true, false, true}, Leaving{0, false, false, true, false},
                      Leaving{1, true, false, true, true}, Leaving{1, false, false, true, true},
                      Leaving{2, true, false, true, true}, Leaving{2, false, false, true, true},
                      Leaving{3, true, false, true, true}, Leaving{3, false, false, true, true}),
    [](const auto& info) {
        return "Robot" + std::to_string(info.param.robot) + (info.param.select ? "Select" : "Back");
    });

TEST_F(SkinScreenTest, ALockedRobotsSkinsCannotBeBoughtUntilTheMenuLoadsAgain) {
    for (int robot = 0; robot < 4; ++robot) {
        SCOPED_TRACE("robot " + std::to_string(robot));
        // 5000 coins pay for both skins, so only the lock can stop a purchase here.
        load({true, true, true, true}, 5000);
        SkinScreen& s = open(robot);
        // Walks past skin 1 to skin 2, so both Buy buttons have had their turn on show before they
        // are read.
        s.Next();
        s.Next();
        // The starting robot is always owned, so its screen never asks.
        const bool disabled = robot != 0;
        EXPECT_EQ(button(robot, "Buy1").interactable, !disabled);
        EXPECT_EQ(button(robot, "Buy2").interactable, !disabled);
        EXPECT_TRUE(shown(robot, "Buy2"));

        // Bought in the garage meanwhile: still disabled on this visit.
        RobotSelection::instance->Robots[static_cast<std::size_t>(robot)]
            ->getComponent<RobotState>()
            ->Locked = false;
        // Showing skin 1 again, now that the robot is unlocked, gives the screen an occasion to
        // enable the button. It must stay disabled for robots 1 to 3.
        s.Previous();
        EXPECT_EQ(button(robot, "Buy1").interactable, !disabled);
        // A disabled button's tap returns false and buys nothing, so the owned key stays 0. On
        // robot 0 the same tap goes through and stores 1.
        EXPECT_EQ(button(robot, "Buy1").tap(), !disabled);
        EXPECT_EQ(store().getInt(skinScreens[static_cast<std::size_t>(robot)].owned[0]), disabled ? 0 : 1);

        // A new load with the robots owned builds new buttons, and these start enabled. The old
        // reference s must not be used from here on.
        load({false, false, false, false}, 5000);
        open(robot).Next();
        EXPECT_TRUE(button(robot, "Buy1").interactable) << "a new visit of the menu";
    }
}

TEST_F(SkinScreenTest, TheCustomiseControlShowsForRobotsWithASkinScreenAndOpensTheirs) {
    load();
    platform::SceneObject& control = at("/Canvas/RobotSelectionPanel/SkinEntry/Customise");
    // Counts 4 and 5 are real robots in the roster without a skin screen, so the control must hide
    // for them.
    for (int count = 0; count < 6; ++count) {
        RobotSelection::instance->count = count;
        frames(1);
        EXPECT_EQ(control.activeSelf(), count < 4) << "robot " << count;
    }
    RobotSelection::instance->count = 2;
    frames(1);
    clicks();
    ASSERT_TRUE(control.getComponent<platform::Button>()->tap());
    EXPECT_EQ(clicks(), 1);
    // Exactly one panel and its previews may be open: the entry must choose by the garage's count
    // and leave the other three alone.
    for (int robot = 0; robot < 4; ++robot) {
        EXPECT_EQ(at("/Canvas/SkinPanel" + std::to_string(robot)).activeSelf(), robot == 2);
        EXPECT_EQ(at("/SkinPreviews/Robot" + std::to_string(robot)).activeSelf(), robot == 2);
    }
    EXPECT_FALSE(at("/Canvas/RobotSelectionPanel").activeSelf());
    EXPECT_FALSE(at("/Robots/Robot2").activeSelf());
}

TEST_F(SkinScreenTest, WithoutTheMenuOrTheGarageTheScreensWarnAndCarryOn) {
    // Robot 1 is locked and 300 coins cover skin 1 at 250, so the purchase below succeeds only
    // because nothing reports the lock any more.
    load({true, true, true, true}, 300);
    open(1);
    // Cleared after the screen is open, since open itself goes through the garage.
    CanvasMenu::instance = {};
    RobotSelection::instance = {};
    clicks();
    SkinScreen& s = screen(1);
    s.Next();
    EXPECT_EQ(s.mycount, 1);
    // The click sound goes through the menu, so without it the press still changes the scheme but
    // makes no sound.
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(button(1, "Buy1").interactable) << "no garage to say the robot is locked";
    s.BuyYes();
    EXPECT_EQ(store().getInt("sb1"), 1);
    s.backrobotselection();
    EXPECT_TRUE(at("/Canvas/RobotSelectionPanel").activeSelf());
    at("/Canvas/RobotSelectionPanel/SkinEntry").getComponent<SkinScreenEntry>()->OpenSkins();
    // One frame lets the entry update its control; with no garage to name a robot, Customise is
    // hidden.
    frames(1);
    EXPECT_TRUE(at("/Canvas/RobotSelectionPanel").activeSelf()) << "no garage: nothing to open";
    EXPECT_FALSE(at("/Canvas/RobotSelectionPanel/SkinEntry/Customise").activeSelf());
    // Puts the count outside the three schemes. The preview was last dressed in scheme 1 by Next,
    // so scheme 1's red must still be on it after Show.
    s.mycount = 7;
    s.Show();
    EXPECT_FLOAT_EQ(wornRed(1, "Car"), schemeRed(1, 1, true)) << "no scheme 7: the preview is left as it is";
}

} // namespace
