#pragma once
// What keeps the human playtest profile to a person's eyes, reactions and thumbs: what the play camera
// shows, a reaction that lags the situation, an aim off by a thumb's error, a turn rate a hand can give, and
// a moment's pause before a power. Each piece is plain state stepped with game time, so a run repeats.
#include <glm/vec3.hpp>

#include <deque>
#include <random>

namespace playtest {

// What one camera sees: a point is in view when it lies in front of the lens, within the vertical field of
// view and the horizontal one the aspect gives, and no farther than `range`.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::vec3 eulerDegrees{0.0f}; // as the console reports rotations: yaw about Y, then pitch about X
    float fieldOfView = 60.0f;    // vertical, degrees
    float aspect = 16.0f / 9.0f;  // width over height of the window
    float range = 120.0f;         // the draw distance a player makes out an opponent at
};
bool inView(const CameraView& view, glm::vec3 point);

// `from` turned toward `to` (both radians about Y) by at most `maxStep`, the short way round.
float turnToward(float from, float to, float maxStep);
// The signed angle from `from` to `to`, within -pi..pi.
float angleBetween(float from, float to);

// What was seen, kept a while: `seenBy(now)` is the newest entry at least `delay` seconds old, the one a
// person's reaction has caught up with; none until the first is old enough.
template <class T> class Reaction {
  public:
    explicit Reaction(double delay) : delay_(delay) {}
    void see(double time, T what) { seen_.push_back({time, std::move(what)}); }
    const T* seenBy(double now) {
        // Drop entries a newer caught-up one replaces.
        while (seen_.size() > 1 && seen_[1].time <= now - delay_ + 1e-6)
            seen_.pop_front();
        return !seen_.empty() && seen_.front().time <= now - delay_ + 1e-6 ? &seen_.front().what : nullptr;
    }

  private:
    struct Entry {
        double time;
        T what;
    };
    double delay_;
    std::deque<Entry> seen_;
};

// A thumb's aim: off by a normally drawn angle whose spread grows with how fast the target crosses the view,
// drawn anew `redrawsPerSecond` times a second.
class AimError {
  public:
    AimError(unsigned seed, float sigmaDegrees, float degreesPerSideSpeed, double redrawsPerSecond)
        : rng_(seed), sigma_(sigmaDegrees), perSpeed_(degreesPerSideSpeed), every_(1.0 / redrawsPerSecond) {}
    // The error (radians) at game time `now` for a target crossing at `sideSpeed` m/s.
    float at(double now, float sideSpeed);

  private:
    std::mt19937 rng_;
    float sigma_, perSpeed_;
    double every_;
    double drawnAt_ = -1e9;
    float unit_ = 0.0f; // this draw, in sigmas
};

// One power button under a thumb: once the bot wants it, the first tap waits a moment of `minDelay` to
// `maxDelay` seconds; after that it taps every `interval` seconds, never quicker than `fastest`.
class PowerThumb {
  public:
    PowerThumb(double interval, double fastest = 1.0 / 3.0, double minDelay = 0.3, double maxDelay = 0.6)
        : interval_(interval < fastest ? fastest : interval), minDelay_(minDelay), maxDelay_(maxDelay) {}
    // True when the thumb comes down on the button now. `rng` draws the moment before a first use.
    bool tap(double now, bool wanted, std::mt19937& rng);
    // True while the button would be held (for a held power): wanted, and the first moment has passed.
    bool hold(double now, bool wanted, std::mt19937& rng);

  private:
    void want(double now, bool wanted, std::mt19937& rng);
    double interval_, minDelay_, maxDelay_;
    bool wanted_ = false;
    double readyAt_ = 0;
    double lastTap_ = -1e9;
};

} // namespace playtest
