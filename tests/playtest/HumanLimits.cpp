/*
 * Limits what a player can see, how fast it turns, how truly it aims and how soon it presses. The
 * view test and angle steps keep no state; AimError and PowerThumb remember earlier calls, so
 * their `now` must run forward.
 */
#include "HumanLimits.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace playtest {

bool inView(const CameraView& view, glm::vec3 point) {
    const glm::vec3 d = point - view.position;
    if (glm::dot(d, d) > view.range * view.range) return false;
    const glm::vec3 r = glm::radians(view.eulerDegrees);
    // Into the lens's own frame: x to the right, y up, z ahead.
    const glm::mat3 toWorld(glm::eulerAngleYXZ(r.y, r.x, r.z));
    // A rotation's transpose is its inverse, so this takes world to lens.
    const glm::vec3 local = glm::transpose(toWorld) * d;
    if (local.z <= 0.05f) return false;
    const float up = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float across = up * view.aspect;
    return std::abs(local.x) <= across * local.z && std::abs(local.y) <= up * local.z;
}

float angleBetween(float from, float to) {
    // Wraps to the shorter way round: from 350 to 10 degrees gives +20, not -340.
    return std::remainder(to - from, glm::two_pi<float>());
}

float turnToward(float from, float to, float maxStep) {
    const float d = angleBetween(from, to);
    if (std::abs(d) <= maxStep) return to;
    return from + std::copysign(maxStep, d);
}

float AimError::at(double now, float sideSpeed) {
    // The draw is held for `every_` seconds, so the error drifts in steps instead of jittering on
    // each call.
    if (now - drawnAt_ >= every_) {
        unit_ = std::normal_distribution<float>(0.0f, 1.0f)(rng_);
        drawnAt_ = now;
    }
    return glm::radians(unit_ * (sigma_ + perSpeed_ * std::abs(sideSpeed)));
}

void PowerThumb::want(double now, bool wanted, std::mt19937& rng) {
    // Only a fresh wish draws a delay; repeating it does not postpone the press.
    if (wanted && !wanted_) readyAt_ = now + std::uniform_real_distribution<double>(minDelay_, maxDelay_)(rng);
    wanted_ = wanted;
}

bool PowerThumb::tap(double now, bool wanted, std::mt19937& rng) {
    want(now, wanted, rng);
    if (!wanted_ || now < readyAt_ || now - lastTap_ < interval_ - 1e-6) return false;
    lastTap_ = now;
    return true;
}

bool PowerThumb::hold(double now, bool wanted, std::mt19937& rng) {
    want(now, wanted, rng);
    return wanted_ && now >= readyAt_;
}

} // namespace playtest
