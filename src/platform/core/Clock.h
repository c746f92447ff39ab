#pragma once
// Game time and real time of the running engine, and the one global time scale.
#include <cstdint>

namespace platform {

class Clock {
public:
    static constexpr double physicsStep = 0.02;
    // A frame never runs more physics than this much game time, so a long stall cannot snowball.
    static constexpr double maxPhysicsPerFrame = 0.34;

    void beginFrame(double realDelta) {
        ++frame_;
        realDelta_ = realDelta;
        realTime_ += realDelta;
        delta_ = realDelta * scale_;
        time_ += delta_;
    }

    double delta() const { return inPhysicsStep_ ? physicsStep : delta_; }
    double realDelta() const { return realDelta_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    std::uint64_t frame() const { return frame_; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale < 0 ? 0 : scale; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

private:
    double delta_ = 0, realDelta_ = 0, time_ = 0, realTime_ = 0, scale_ = 1;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace platform
