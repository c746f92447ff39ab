/*
 * Loads a small scene with one object that walks along a list of points, then advances frames and
 * compares its position and facing with distances worked out by hand. At 2 units a second and 60
 * frames a second, 30 frames are one unit. The tests cover arriving, pausing, stopping, looping
 * and a scene that must be refused.
 */
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/services/PathFollower.h"

#include <glm/glm.hpp>

namespace {

using platform::PathFollower;
using ::testing::HasSubstr;

// Positions summed over many frames carry rounding, so they may be a thousandth of a unit off. The
// end of the path is compared exactly instead.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-3f;
}

class PathFollowerTest : public testing_support::EngineTest {
  protected:
    // A walker at the origin, 2 units a second, as a level file places one; by default along (0,0,4) then
    // (3,0,4).
    PathFollower& walker(bool autoStart, bool loop = false,
                         const std::string& points = "[[0, 0, 4], [3, 0, 4]]") {
        // The scene is pieced together as JSON text, so `points` must itself be a valid JSON
        // array, and the flags are written as the words true and false.
        scene("Walk", R"({"objects": [{"name": "Walker", "components": [{"type": "PathFollower",
            "fields": {"speed": 2, "points": )" +
                          points + R"(, "autoStart": )" + (autoStart ? "true" : "false") + R"(, "loop": )" +
                          (loop ? "true" : "false") + "}}]}]}");
        start().loadSceneNow("Walk");
        return *engine().findPath("/Walker")->getComponent<PathFollower>();
    }
};

TEST_F(PathFollowerTest, ReachesTheEndFacingItsDirectionOfTravel) {
    PathFollower& path = walker(true);
    int finishedCalls = 0;
    path.whenFinished([&] { ++finishedCalls; });
    platform::SceneObject& o = path.object();

    frames(60);
    EXPECT_THAT(o.position(), Near(glm::vec3(0, 0, 2)));
    EXPECT_THAT(o.forward(), Near(glm::vec3(0, 0, 1)));
    EXPECT_TRUE(path.moving());

    // 60 + 148 frames are 208, or about 6.93 of the 7 units, so the walk is not over. Four more
    // pass frame 210.
    frames(148); // 7 units at 2 a second: the end comes at 3.5 s, frame 210
    EXPECT_FALSE(path.finished()) << "early, at " << o.position().x;
    frames(4);
    EXPECT_TRUE(path.finished());
    EXPECT_FALSE(path.moving());
    EXPECT_EQ(o.position(), glm::vec3(3, 0, 4));
    EXPECT_THAT(o.forward(), Near(glm::vec3(1, 0, 0)));
    EXPECT_EQ(finishedCalls, 1);

    // After the end the object stays on the last point, and the callback must not be made again.
    frames(30);
    EXPECT_EQ(o.position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(PathFollowerTest, PausedItHoldsStillAndResumedItGoesOnFromThere) {
    PathFollower& path = walker(false);
    platform::SceneObject& o = path.object();
    frames(30);
    EXPECT_EQ(o.position(), glm::vec3(0)); // waits for start
    path.start();
    frames(30);
    EXPECT_THAT(o.position(), Near(glm::vec3(0, 0, 1)));

    path.pause();
    frames(60);
    EXPECT_THAT(o.position(), Near(glm::vec3(0, 0, 1)));
    EXPECT_FALSE(path.moving());
    EXPECT_FALSE(path.finished());

    path.resume();
    frames(120); // 4 more units: round the corner and one along the second leg
    // One unit before the pause and four after it make five: four along the first leg and one
    // along the second. The 60 paused frames add nothing.
    EXPECT_THAT(o.position(), Near(glm::vec3(1, 0, 4)));

    // Stopped, it forgets its progress and sets out for the first point again.
    path.stop();
    frames(30);
    EXPECT_THAT(o.position(), Near(glm::vec3(1, 0, 4)));
    path.start();
    frames(1);
    // From (1, 0, 4) the first point (0, 0, 4) lies straight along negative x. Going on with the
    // old leg would face the other way.
    EXPECT_THAT(o.forward(), Near(glm::normalize(glm::vec3(-1, 0, 0))));
}

TEST_F(PathFollowerTest, LoopingPathGoesRoundForEver) {
    PathFollower& path = walker(true, true, "[[0, 0, 4], [3, 0, 4], [0, 0, 0]]");
    platform::SceneObject& o = path.object();
    // 4 to the first point, then a lap of 3 + 5 + 4, then 3 across again: 19 units.
    frames(19 * 30);
    // 570 frames are 9.5 s, or 19 units, which ends on the second point for the second time.
    EXPECT_THAT(o.position(), Near(glm::vec3(3, 0, 4)));
    EXPECT_FALSE(path.finished());
    frames(60);
    // The next leg runs from (3, 0, 4) to the origin and is 5 long, so its direction is (-0.6, 0,
    // -0.8), and 60 frames later the walker is at (1.8, 0, 2.4).
    const glm::vec3 diagonal = glm::normalize(glm::vec3(-3, 0, -4));
    EXPECT_THAT(o.position(), Near(glm::vec3(3, 0, 4) + 2.0f * diagonal));
    EXPECT_THAT(o.forward(), Near(diagonal));
    EXPECT_TRUE(path.moving());
}

TEST_F(PathFollowerTest, NegativeSpeedIsAContentError) {
    scene("Walk", R"({"objects": [{"name": "Walker", "components": [{"type": "PathFollower",
        "fields": {"points": [[0, 0, 4]], "speed": -1}}]}]})");
    try {
        start().loadSceneNow("Walk");
        // Reached only if the load did not throw. The error must come at load time and name the
        // scene file, the object and the field.
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("content/scenes/Walk.json: /Walker: PathFollower.speed: must not be negative"));
    }
}

} // namespace
