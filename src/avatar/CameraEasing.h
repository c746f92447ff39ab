#pragma once
// The easing the avatar's cameras share: a step from one value toward another by a factor (damping times
// frame time) held to 0..1, so a long frame lands on the target instead of overshooting it.
#include <algorithm>

inline float easeToward(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
