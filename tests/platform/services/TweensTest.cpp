/*
 * Starts tweens on images and scene objects, advances the engine frame by frame and checks the
 * values on the way, at the end and after a kill. A tween is driven by the engine's frames, in
 * scaled game time or in real time, and calls its completion handler once if it gets to its end.
 * The handle returned can stop it or tell whether it is still running, but it need not be kept.
 */
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/services/Tweens.h"
#include "platform/ui/Image.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace {

using platform::Image;
using platform::SceneObject;
using platform::Tweens;

class TweensTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        start().loadSceneNow("Empty");
    }
    // Makes a new object on each call, so the cases of a loop do not share a bar or its tweens.
    Image& image(float fill) {
        auto& img = engine().createObject("Bar").addComponent<Image>();
        img.setFillAmount(fill);
        return img;
    }
};

TEST_F(TweensTest, FillReachesItsTargetAtItsDuration) {
    struct Case {
        const char* name;
        bool realTime;
        double scale;
        std::optional<int> framesToEnd; // 0.5 s tweens at 60 frames a second; none: never ends
    };
    const Case cases[] = {
        {"game time", false, 1.0, 30},
        {"game time at half speed takes twice as long", false, 0.5, 60},
        {"game time stands still at time scale 0", false, 0.0, std::nullopt},
        {"real time ignores time scale 0", true, 0.0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& bar = image(0.2f);
        engine().clock().setScale(c.scale);
        int completions = 0;
        const auto tween = Tweens::fillAmount(bar, 0.8f, 0.5, c.realTime, [&] { ++completions; });
        // At time scale 0 there is no end to wait for. After 120 frames the bar must still be at
        // its start and the tween still alive, so it is killed here before the next case.
        if (!c.framesToEnd) {
            frames(120);
            EXPECT_EQ(bar.fillAmount(), 0.2f);
            EXPECT_TRUE(tween.running());
            EXPECT_EQ(completions, 0);
            tween.kill();
            continue;
        }
        // Half way from 0.2 to 0.8 is 0.5. At half speed that takes 30 frames instead of 15.
        frames(*c.framesToEnd / 2);
        EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4);
        // Stops one frame short of the end, so the next frame alone must bring the exact target
        // and the completion call.
        frames(*c.framesToEnd / 2 - 1);
        EXPECT_LT(bar.fillAmount(), 0.8f);
        EXPECT_EQ(completions, 0);
        frames(1);
        EXPECT_EQ(bar.fillAmount(), 0.8f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.running());
        frames(30);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, ScaleMovesEvenlyToItsTarget) {
    SceneObject& box = engine().createObject("Box");
    box.setLocalScale({1, 1, 1});
    bool done = false;
    // The returned handle is dropped, and the tween must still run to its end without it.
    Tweens::scale(box, {2, 3, 0}, 1.0, false, [&] { done = true; });
    frames(30);
    // After half the time each axis is half way by itself: 1 to 2 gives 1.5, 1 to 3 gives 2, and 1
    // to 0 gives 0.5.
    EXPECT_NEAR(box.localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(box.localScale().y, 2.0f, 1e-4);
    EXPECT_NEAR(box.localScale().z, 0.5f, 1e-4);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_EQ(box.localScale(), glm::vec3(2, 3, 0));
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, ShakeStaysWithinStrengthAndEndsExactlyWhereItBegan) {
    struct Case {
        const char* name;
        glm::vec3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    const Case cases[] = {
        {"flat shake, fading", {1.0f, 0.5f, 0.0f}, 10, 90, true},
        {"every axis, full strength", glm::vec3(2.0f), 20, 180, false},
        {"straight back and forth", {0.0f, 0.3f, 0.0f}, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = engine().createObject("Rig");
        // The parent is away from the origin, so a shake that mixed up world and local positions
        // would be 5 units off and fail the limits below.
        parent.setPosition({5, 0, 0});
        SceneObject& camera = engine().createObject("Camera", &parent);
        const glm::vec3 start(0.3f, 1.7f, -2.1f);
        camera.setLocalPosition(start);
        bool done = false;
        Tweens::shake(camera, 1.0, c.strength, c.vibrato, c.randomness, false, c.fadeOut, false,
                      [&] { done = true; });
        glm::vec3 furthest(0);
        // 59 of the 60 frames of a one-second shake, so it is still under way when the loop ends
        // and the next frame must finish it.
        for (int i = 0; i < 59; ++i) {
            frames(1);
            // Measured from the starting point, axis by axis. An axis with strength 0 may
            // therefore move by no more than the rounding allowance.
            const glm::vec3 offset = glm::abs(camera.localPosition() - start);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(offset[axis], c.strength[axis] + 1e-5f) << "frame " << i;
            furthest = glm::max(furthest, offset);
        }
        // It really shook: every axis with strength went a good part of the way.
        for (int axis = 0; axis < 3; ++axis) {
            if (c.strength[axis] > 0) {
                EXPECT_GT(furthest[axis], 0.3f * c.strength[axis]) << "axis " << axis;
            }
        }
        EXPECT_FALSE(done);
        frames(1);
        // Compared exactly: any remainder left by a shake would add up over repeated ones and make
        // the camera drift.
        EXPECT_EQ(camera.localPosition(), start);
        EXPECT_TRUE(done);
        engine().destroy(parent);
        frames(1);
    }
}

TEST_F(TweensTest, ShakeFollowsTheSeed) {
    auto path = [&](std::uint64_t seed) {
        // The old engine is dropped before a new one starts, so the second run with a seed begins
        // from the same state as the first.
        engine_.reset();
        start(seed).loadSceneNow("Empty");
        SceneObject& camera = engine().createObject("Camera");
        Tweens::shake(camera, 0.5, 1.0f);
        std::vector<glm::vec3> positions;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            positions.push_back(camera.localPosition());
        }
        return positions;
    };
    const auto first = path(7);
    // The same seed must repeat all 30 positions exactly, while another seed must differ in at
    // least one.
    EXPECT_EQ(path(7), first);
    EXPECT_NE(path(8), first);
}

TEST_F(TweensTest, TweenOfADestroyedTargetEndsWithoutItsCompletionCall) {
    enum class Gone { ScaledObject, ImageObject, ImageOnly };
    // Three ways to lose the target: the scaled object, the object that carries the image, or the
    // image component alone while its object lives on.
    for (Gone gone : {Gone::ScaledObject, Gone::ImageObject, Gone::ImageOnly}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Image& bar = image(0);
        int completions = 0;
        const auto tween = gone == Gone::ScaledObject
                               ? Tweens::scale(bar.object(), glm::vec3(3), 0.5, false, [&] { ++completions; })
                               : Tweens::fillAmount(bar, 1, 0.5, true, [&] { ++completions; });
        // 10 frames into a tween of 30, so the target goes while it is running. The 60 frames
        // after that go well past the time at which it would have completed.
        frames(10);
        ASSERT_TRUE(tween.running());
        if (gone == Gone::ImageOnly)
            engine().destroy(static_cast<platform::Component&>(bar));
        else
            engine().destroy(bar.object());
        frames(60);
        EXPECT_FALSE(tween.running());
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweensTest, KilledTweenStopsWhereItIsUnlessToldToComplete) {
    Image& bar = image(0);
    int completions = 0;
    const auto left = Tweens::fillAmount(bar, 1, 1.0, false, [&] { ++completions; });
    frames(15);
    left.kill();
    frames(60);
    // 15 of 60 frames make a quarter of the way, and the value is still there a second after the
    // kill.
    EXPECT_NEAR(bar.fillAmount(), 0.25f, 1e-4);
    EXPECT_EQ(completions, 0);

    const auto finished = Tweens::fillAmount(bar, 0.1f, 1.0, false, [&] { ++completions; });
    frames(15);
    // With true, the bar jumps from part way between 0.25 and 0.1 to its target, and the
    // completion call is made inside `kill`, with no frame in between.
    finished.kill(true);
    EXPECT_EQ(bar.fillAmount(), 0.1f);
    EXPECT_EQ(completions, 1);

    // Everything on one object at once, and nothing on another.
    SceneObject& other = engine().createObject("Other");
    Tweens::scale(bar.object(), glm::vec3(2), 1.0);
    Tweens::fillAmount(bar, 1, 1.0);
    const auto kept = Tweens::scale(other, glm::vec3(2), 1.0);
    // The fill tween was started on the image, yet it counts under the image's object together
    // with the scale. The two tweens ended earlier are not counted again.
    EXPECT_EQ(Tweens::killAll(bar.object()), 2);
    EXPECT_TRUE(kept.running());
}

} // namespace
