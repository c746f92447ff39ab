#pragma once
// Frame-rate independent easing: the share of the way left that a damping `rate` (per second) covers in
// `seconds`, so a follower moves the same whether the game runs at 30 or 144 frames a second.
#include <cmath>

namespace platform {

inline float dampedShare(float rate, float seconds) {
    return rate > 0 ? 1.0f - std::exp(-rate * seconds) : 0.0f;
}

} // namespace platform
