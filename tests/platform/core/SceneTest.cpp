/*
 * Checks scene loading and the engine's random numbers. The fixture writes two small scenes whose
 * Recorder components put labelled entries in the shared call log, so a test can read the order in
 * which objects are torn down and built. Loads are tried at once, at the end of a frame and in the
 * background, and the random draws are checked for repeatability and for their bounds.
 */
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/SceneLoad.h"
#include "platform/core/SceneObject.h"

#include <set>

using testing_support::callLog;
using testing_support::Recorder;
using ::testing::ElementsAre;

namespace {

class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The label becomes the prefix of each log entry, so old, kept and new tell the three
        // objects apart.
        scene("First", R"({"objects": [{"name": "Old", "components": [{"type": "Recorder", "fields": {"label": "old"}}]},
                                       {"name": "Record", "components": [{"type": "Recorder", "fields": {"label": "kept"}}]}]})");
        scene("Second", R"({"objects": [{"name": "New", "components": [{"type": "Recorder", "fields": {"label": "new"}}]}]})");
    }
};

TEST_F(SceneTest, ALoadReplacesTheSceneAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    start().loadSceneNow("First");
    engine().keepAcrossLoads(*engine().findPath("/Record"));
    // One frame lets the first scene's components start, and clearing the log then leaves only
    // what the load itself causes.
    frames(1);
    callLog().clear();
    engine().loadScene("Second");
    EXPECT_EQ(engine().sceneName(), "First");
    frames(1);
    EXPECT_EQ(engine().sceneName(), "Second");
    // The old scene is fully gone before the new one is created. There is no new:start yet,
    // because the load comes at the end of the frame, and no entry for kept, because that object
    // is neither disabled nor destroyed.
    EXPECT_THAT(callLog(), ElementsAre("old:disable", "old:destroy", "new:create", "new:enable"));
    EXPECT_EQ(engine().findPath("/Old"), nullptr);
    ASSERT_NE(engine().findPath("/Record"), nullptr);
    // Kept objects come after the scene's own roots.
    ASSERT_EQ(engine().roots().size(), 2u);
    EXPECT_EQ(engine().roots()[1]->name(), "Record");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    start().loadSceneNow("First");
    auto load = engine().loadSceneInBackground("Second");
    float last = -1;
    // Starting from -1, any first reading passes; after that progress may stand still but not
    // fall. Thirty frames leave time for the content to load, so what holds it at 0.9 is the
    // missing permission.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine().sceneName(), "First");
    load->setAllowActivation(true);
    frames(1);
    EXPECT_EQ(engine().sceneName(), "Second");
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST_F(SceneTest, SceneNamesOutsideTheScenesFolderAreRefused) {
    start().loadSceneNow("First");
    // A scene is asked for by its bare name, so even scenes/First is refused though First exists.
    // Both ways of loading must refuse, and the running scene stays.
    for (const char* bad : {"../First", "Missing", "", "/etc/passwd", "scenes/First", ".hidden"}) {
        EXPECT_THROW(engine().loadScene(bad), platform::ContentError) << bad;
        EXPECT_THROW(engine().loadSceneNow(bad), platform::ContentError) << bad;
    }
    EXPECT_EQ(engine().sceneName(), "First");
}

TEST_F(SceneTest, TheSameSeedGivesTheSameDraws) {
    // The old engine is released before the next one starts, so each list comes from a fresh
    // generator. The argument types pick the overload: fifty whole numbers first, then fifty
    // floats.
    auto draws = [&](std::uint64_t seed) {
        engine_.reset();
        start(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) out.push_back(static_cast<float>(engine().random().range(0, 10)));
        for (int i = 0; i < 50; ++i) out.push_back(engine().random().range(-1.0f, 1.0f));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(RandomTest, WholeNumberRangesExcludeTheUpperBoundAndFloatRangesStayInside) {
    platform::RandomGenerator random(3);
    std::set<int> seen;
    // With three possible values, 2000 draws miss one with negligible chance, so comparing whole
    // sets checks both that each value turns up and that 5 does not.
    for (int i = 0; i < 2000; ++i) seen.insert(random.range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty range gives back its bound.
    EXPECT_EQ(random.range(4, 4), 4);
    for (int i = 0; i < 2000; ++i) {
        const float f = random.range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
}

} // namespace
