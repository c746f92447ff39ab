// The human playtest profile's limits: what its camera counts as seen, how it turns, how late it reacts,
// how far off it aims and how soon it taps.
#include "HumanLimits.h"

#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace playtest {
namespace {

glm::vec3 at(float yawDegrees, float distance, float height = 0) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r) * distance, height, std::cos(r) * distance};
}

TEST(HumanLimits, TheCameraSeesWhatItsFrustumAndDrawDistanceHold) {
    // A lens at the origin looking along +Z with a 60 degree vertical view at 16:9: about 45.7 degrees
    // each side across, 30 up and down.
    const CameraView view;
    struct Case {
        glm::vec3 point;
        bool seen;
        const char* what;
    } cases[] = {
        {at(0, 30), true, "straight ahead"},
        {at(0, 119), true, "just inside the draw distance"},
        {at(0, 121), false, "beyond the draw distance"},
        {at(180, 10), false, "behind the lens"},
        {at(40, 20), true, "40 degrees aside: inside the wide window"},
        {at(50, 20), false, "50 degrees aside: past the window's edge"},
        {at(0, 20, 10), true, "above, within the vertical view"},
        {at(0, 20, 13), false, "above the vertical view"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inView(view, c.point), c.seen) << c.what;

    // Turned right and tilted down, it sees what lies that way and no longer what is straight ahead.
    CameraView turned;
    turned.eulerDegrees = {20, 90, 0};
    EXPECT_TRUE(inView(turned, {30, -10, 0}));
    EXPECT_FALSE(inView(turned, at(0, 30)));
    EXPECT_FALSE(inView(turned, {30, 10, 0})) << "above a view tilted down 20 degrees";
}

TEST(HumanLimits, TurnsAreCappedAndGoTheShortWayRound) {
    const float step = glm::radians(9.0f);
    EXPECT_FLOAT_EQ(turnToward(0, glm::radians(5.0f), step), glm::radians(5.0f));
    EXPECT_FLOAT_EQ(turnToward(0, glm::radians(90.0f), step), step);
    EXPECT_FLOAT_EQ(turnToward(0, glm::radians(-90.0f), step), -step);
    // From 170 to -170 degrees is 20 degrees on through 180, not 340 back.
    EXPECT_NEAR(turnToward(glm::radians(170.0f), glm::radians(-170.0f), step), glm::radians(179.0f), 1e-5);
}

TEST(HumanLimits, ItActsOnWhatItSawAReactionAgo) {
    Reaction<int> reaction(0.25);
    std::vector<int> acted;
    for (int i = 0; i <= 10; ++i) {
        const double now = i * 0.05;
        reaction.see(now, i);
        const int* seen = reaction.seenBy(now);
        acted.push_back(seen ? *seen : -1);
    }
    // Nothing for the first quarter second, then always what it saw five looks (0.25 s) before.
    EXPECT_EQ(acted, (std::vector<int>{-1, -1, -1, -1, -1, 0, 1, 2, 3, 4, 5}));
}

double spreadDegrees(AimError& error, float sideSpeed, double& t) {
    double sum = 0, squares = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i, t += 0.25) {
        const double e = glm::degrees(error.at(t, sideSpeed));
        sum += e;
        squares += e * e;
    }
    return std::sqrt(squares / draws - (sum / draws) * (sum / draws));
}

TEST(HumanLimits, TheAimErrorGrowsWithTheTargetsSidewaysSpeedAndRepeats) {
    AimError error(7, 3.0f, 0.5f, 4.0);
    double t = 0;
    EXPECT_NEAR(spreadDegrees(error, 0, t), 3.0, 0.25);
    EXPECT_NEAR(spreadDegrees(error, 10, t), 8.0, 0.6);
    // Held between draws, drawn anew a quarter second on.
    AimError held(7, 3.0f, 0.5f, 4.0);
    const float first = held.at(100.0, 0);
    EXPECT_EQ(held.at(100.2, 0), first);
    EXPECT_NE(held.at(100.25, 0), first);
    // The same seed aims the same way.
    AimError again(7, 3.0f, 0.5f, 4.0);
    EXPECT_EQ(again.at(100.0, 0), first);
}

TEST(HumanLimits, APowerWaitsAMomentAndIsNotTappedFasterThanAThumb) {
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        PowerThumb thumb(0); // it would tap every look if it could
        std::vector<double> taps;
        const double decided = 10.0;
        for (double now = decided; now < decided + 3.0; now += 0.05)
            if (thumb.tap(now, true, rng)) taps.push_back(now);
        ASSERT_FALSE(taps.empty());
        EXPECT_GE(taps.front() - decided, 0.3 - 1e-9);
        EXPECT_LE(taps.front() - decided, 0.6 + 0.05);
        for (std::size_t i = 1; i < taps.size(); ++i)
            EXPECT_GE(taps[i] - taps[i - 1], 1.0 / 3.0 - 1e-6) << "more than 3 taps a second";
        // Let go and decided again: a new moment before the first tap.
        EXPECT_FALSE(thumb.tap(decided + 3.0, false, rng));
        EXPECT_FALSE(thumb.tap(decided + 3.05, true, rng));
    }
    PowerThumb held(0);
    EXPECT_FALSE(held.hold(0.0, true, rng));
    EXPECT_FALSE(held.hold(0.29, true, rng));
    EXPECT_TRUE(held.hold(0.61, true, rng));
    EXPECT_FALSE(held.hold(0.7, false, rng));
}

} // namespace
} // namespace playtest
