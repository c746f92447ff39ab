// Overlays are painted lowest order first, once each, and one taken out mid-pass is not painted.
#include "platform/render/OverlayPainter.h"
#include "platform/render/OverlayPainters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls made on painters during an overlay pass and compares the log with the expected
// sequence. Recorder objects append their name and size to this shared list, so the test clears it
// before each pass.
std::vector<std::string> painted;

class Recorder : public platform::OverlayPainter {
  public:
    Recorder(std::string name, int order) : name_(std::move(name)), order_(order) {}
    // After the second pass canvas has already taken ads out, so this call must also accept a
    // painter that is no longer listed.
    ~Recorder() override { platform::removeOverlayPainter(*this); }
    int order() const override { return order_; }
    void paint(int width, int height) override {
        painted.push_back(name_ + "@" + std::to_string(width) + "x" + std::to_string(height));
        if (victim) platform::removeOverlayPainter(*victim);
    }
    Recorder* victim = nullptr;

  private:
    std::string name_;
    int order_;
};

TEST(OverlayPainters, PaintInOrderThenInTheOrderAddedAndSkipOnesRemovedMidPass) {
    painted.clear();
    Recorder ads("ads", 100), canvas("canvas", 0), debug("debug", 0), under("under", -5);
    // canvas and debug share order 0, so only the order of adding puts canvas first.
    for (Recorder* r : {&ads, &canvas, &debug, &under, &canvas})
        platform::addOverlayPainter(*r);
    EXPECT_EQ(platform::overlayPainterCount(), 4u); // added twice, painted once
    platform::paintOverlays(640, 360);
    EXPECT_THAT(painted,
                ::testing::ElementsAre("under@640x360", "canvas@640x360", "debug@640x360", "ads@640x360"));

    painted.clear();
    // canvas at 0 paints before ads at 100, so ads is removed while still waiting its turn.
    canvas.victim = &ads;
    platform::paintOverlays(10, 10);
    EXPECT_THAT(painted, ::testing::ElementsAre("under@10x10", "canvas@10x10", "debug@10x10"));
    EXPECT_EQ(platform::overlayPainterCount(), 3u);
}

} // namespace
