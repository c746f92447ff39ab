// A reach point of the open city: reaching it shows its message for 3 s, swaps what the level shows (the
// second half 3 s later, although the marker is gone by then) and takes the marker off the minimap.
#include "../level/GameplayFixture.h"

#include "freemode/reachPointSc.h"
#include "level/PlayMode.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/SphereCollider.h"

namespace reach_point_test {
namespace {

using platform::SceneObject;

class ReachPointTest : public GameplayTest {};

TEST_F(ReachPointTest, ReachingThePointShowsItsMessageAndSwapsWhatTheLevelShows) {
    play(PlayMode::Free, 1);
    at("/Canvas/Hud/Start").getComponent<platform::Button>()->tap();
    frames(2);
    SceneObject& toHide = engine_->createObject("ToHide");
    SceneObject& toShow = engine_->createObject("ToShow");
    toShow.setActive(false);
    SceneObject& button = at("/Canvas/Hud/RobotControls/Buttons/ToCar");
    ASSERT_FALSE(button.activeSelf());

    const glm::vec3 where = at("/Player").position() + glm::vec3(0, 0, 20);
    SceneObject& point = engine_->createObject("ReachPoint");
    point.setPosition(where);
    auto& trigger = point.addComponent<platform::SphereCollider>();
    trigger.setTrigger(true);
    auto& marker = point.addComponent<platform::MinimapMarker>();
    auto& reach = point.addComponent<reachPointSc>();
    reach.btnToTransform = &button;
    reach.msgTodisplay = "Point reached";
    reach.thingsToOff = {&toHide};
    reach.showThingsArray = {&toShow};
    reachPointSc::reachPoint = true; // left over from an earlier level
    frames(2);
    EXPECT_FALSE(reachPointSc::reachPoint) << "cleared when the marker starts";

    at("/Player").setPosition(where);
    frames(3);
    EXPECT_TRUE(reachPointSc::reachPoint);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_FALSE(marker.enabled());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(toHide.activeSelf());
    EXPECT_TRUE(at("/Canvas/Hud/SecondMessage").activeInHierarchy());
    EXPECT_EQ(textAt("/Canvas/Hud/SecondMessage/Text"), "Point reached");
    seconds(2.8);
    EXPECT_FALSE(toShow.activeSelf());
    seconds(0.4);
    EXPECT_TRUE(toShow.activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/SecondMessage").activeInHierarchy());
}

} // namespace
} // namespace reach_point_test
