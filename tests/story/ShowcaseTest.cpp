// The transformation showcase and the mission pop-up zone, on small scenes.
#include "../platform/core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "story/deerMainLiveHandler.h"
#include "story/deermissiontwo.h"

#include <glm/geometric.hpp>

namespace showcase_test {
namespace {

// Drives two components in small scenes made from JSON text: a showcase that cycles two robots
// through three forms each, and a zone that opens a pop-up. The showcase fixture loads its scene
// and runs one frame before a test begins, then moves to absolute times and compares the names of
// the visible parts. Because time only runs forward, the moments passed to secondsAt must rise.
// The zone test needs no clock and calls the trigger methods directly with made-up contacts.
class ShowcaseTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto hidden = [](const std::string& name) {
            return R"({"name": ")" + name + R"(", "active": false})";
        };
        // The six parts and the stage start inactive, so whatever is visible later was switched on
        // by the component. The spots have their own positions, so a robot moved onto one can be
        // told from a robot left in place.
        scene("Showcase", R"({"objects": [{"name": "Showcase", "components": [{"type": "deerMainLiveHandler",
            "fields": {"simpleRobots": ["/Showcase/Robot0", "/Showcase/Robot1"],
                       "robotTodeer": ["/Showcase/ToDeer0", "/Showcase/ToDeer1"],
                       "robotToCar": ["/Showcase/ToCar0", "/Showcase/ToCar1"],
                       "robotPosition": "/Showcase/RobotSpot", "cameraPosition": "/Showcase/CameraSpot",
                       "selectionCamera": "/Showcase/Camera", "livecars": "/Showcase/Stage"}}],
            "children": [)" + hidden("Robot0") +
                              "," + hidden("Robot1") + "," + hidden("ToDeer0") + "," + hidden("ToDeer1") +
                              "," + hidden("ToCar0") + "," + hidden("ToCar1") + "," + hidden("Stage") + R"(,
                {"name": "RobotSpot", "position": [3, 0, 4]}, {"name": "CameraSpot", "position": [3, 2, -4]},
                {"name": "Camera"}]}]})");
        start();
        engine().loadSceneNow("Showcase");
        frames(1);
    }
    bool shown(const std::string& name) { return engine().findPath("/Showcase/" + name)->activeSelf(); }
    // The one part of the six that shows, or "" for none.
    std::string showing() {
        // Visible names are joined with a plus, so an overlap reads like Robot0+ToDeer0 and fails
        // the comparison with a single name.
        std::string out;
        for (const char* n : {"Robot0", "Robot1", "ToDeer0", "ToDeer1", "ToCar0", "ToCar1"})
            if (shown(n)) out += out.empty() ? n : std::string("+") + n;
        return out;
    }
    deerMainLiveHandler& live() {
        return *engine().findPath("/Showcase")->getComponent<deerMainLiveHandler>();
    }
    void secondsAt(double at) {
        // The time counts from the scene load, and only the frames still missing are run. Going
        // from 4.1 s to 4.3 s means frame 246 to 258, so 12 frames.
        const int frame = static_cast<int>(at * 60 + 0.5);
        frames(frame - done_);
        done_ = frame;
    }
    // Starts at 1 because SetUp has already run a frame of the sequence.
    int done_ = 1;
};

TEST_F(ShowcaseTest, EachRobotTakesTwentySixPointSevenSecondsThroughItsTransformations) {
    EXPECT_TRUE(shown("Stage"));
    // The robot must have been moved to RobotSpot, since its own entry in the scene gives no
    // position.
    EXPECT_LT(glm::distance(engine().findPath("/Showcase/Robot0")->position(), glm::vec3(3, 0, 4)), 1e-4f);
    // The plain robot shows for about 4.2 s, the deer change for 11.5 s and the car change for 11
    // s, together 26.7 s. Two robots make 53.4 s, so Robot0 is back at 53.5 s.
    const std::pair<double, const char*> timeline[] = {
        {0.1, "Robot0"},  {4.1, "Robot0"},  {4.3, "ToDeer0"}, {15.6, "ToDeer0"}, {15.8, "ToCar0"},
        {26.6, "ToCar0"}, {26.8, "Robot1"}, {53.3, "ToCar1"}, {53.5, "Robot0"},
    };
    for (const auto& [at, part] : timeline) {
        secondsAt(at);
        EXPECT_EQ(showing(), part) << "at " << at << " s";
    }
    EXPECT_EQ(live().count, 0) << "after the last robot the first comes again";
}

TEST_F(ShowcaseTest, ItStartsAgainFromTheFirstRobotEveryTimeItIsEnabled) {
    // At 30 s the second robot has been on for about 3.3 s, so a restart that failed to go back to
    // the first would be noticed.
    secondsAt(30);
    ASSERT_EQ(live().count, 1);
    live().setEnabled(false);
    // Disabling resets the count and hides the parts at once, with no frame in between.
    EXPECT_EQ(live().count, 0);
    EXPECT_EQ(showing(), "");
    live().setEnabled(true);
    frames(1);
    EXPECT_EQ(showing(), "Robot0");
    EXPECT_EQ(live().count, 0);
    // This passes the 4.2 s change of the new run. A sequence surviving from before would have
    // moved the second robot on as well, and its part would appear in the joined name.
    frames(static_cast<int>(4.3 * 60));
    EXPECT_EQ(showing(), "ToDeer0") << "the sequence before the disable is gone: one timeline only";
}

class MissionPopupTest : public testing_support::EngineTest {};

TEST_F(MissionPopupTest, ThePopupShowsWhileTheAvatarsHitBoxStaysInTheZone) {
    scene("Zone", R"({"objects": [{"name": "Zone", "components": [{"type": "deermissiontwo",
        "fields": {"missionpopup": "/Popup"}}]}, {"name": "Popup", "active": false, "components": [{"type": "Image"}]}]})");
    start();
    engine().loadSceneNow("Zone");
    frames(1);
    auto& zone = *engine().findPath("/Zone")->getComponent<deermissiontwo>();
    platform::SceneObject& popup = *engine().findPath("/Popup");
    // The two contacts differ in name and tag, so the zone has to tell the avatar's hit box from
    // another visitor.
    const platform::Contact other(nullptr, nullptr, nullptr, "Gunner", "Enemy", 0);
    const platform::Contact avatar(nullptr, nullptr, nullptr, "HitBox", "HitBox", 8);
    zone.onTriggerStay(other);
    EXPECT_FALSE(popup.activeSelf());
    // The pop-up opens on the stay call alone, as no enter call is made before it.
    zone.onTriggerStay(avatar);
    EXPECT_TRUE(popup.activeSelf());
    // Another visitor leaving must not close the pop-up while the avatar is still inside.
    zone.onTriggerExit(other);
    EXPECT_TRUE(popup.activeSelf());
    zone.onTriggerExit(avatar);
    EXPECT_FALSE(popup.activeSelf());
}

} // namespace
} // namespace showcase_test
