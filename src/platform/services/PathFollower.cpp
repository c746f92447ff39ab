/*
 * Moves an object along a list of points, one step a frame. Starting, pausing, resuming and
 * stopping only set flags and the target index; the frame call reads them and turns speed and game
 * time into a distance. The step then spends that distance along the path, carrying what is left
 * past each point, so the pace does not depend on the frame rate.
 */
#include "platform/services/PathFollower.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace platform {

DECLARE_COMPONENT(PathFollower, Component) {
    type.field("points", &PathFollower::points)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("autoStart", &PathFollower::autoStart)
        .readOnly("finished", &PathFollower::finished)
        .readOnly("moving", &PathFollower::moving)
        .readOnly("targetPoint", &PathFollower::targetPoint)
        .op("start", &PathFollower::start)
        .op("pause", &PathFollower::pause)
        .op("resume", &PathFollower::resume)
        .op("stop", &PathFollower::stop);
}

namespace {
// Forward is +Z; a direction straight up or down keeps a sideways axis from the current facing.
glm::quat facing(glm::vec3 direction, glm::quat current) {
    // The look-at needs a reference that is not parallel to the direction. Beyond 0.999, within
    // about 2.6 degrees of vertical, world up no longer serves.
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 reference =
        std::abs(glm::dot(direction, up)) > 0.999f ? current * glm::vec3(0, 0, -1) : up;
    // quatLookAt turns -Z towards its direction.
    return glm::quatLookAt(-direction, reference);
}
} // namespace

std::string PathFollower::checkFields() const {
    // Negated so that NaN is refused too; zero passes and holds the object still.
    if (!(speed >= 0)) return "speed: must not be negative";
    return {};
}

void PathFollower::onStart() {
    if (autoStart) start();
}

void PathFollower::start() {
    target_ = 0;
    finished_ = false;
    paused_ = false;
    going_ = !points.empty();
    if (!going_) log::warning("path follower of ", object().path(), " has no points to follow");
}

void PathFollower::pause() {
    if (going_) paused_ = true;
}

void PathFollower::resume() {
    paused_ = false;
}

void PathFollower::stop() {
    going_ = false;
    paused_ = false;
    finished_ = false;
    target_ = 0;
}

void PathFollower::onFrame() {
    if (!moving()) return;
    // The step indexes the points unchecked, so this test must come before it.
    if (target_ >= points.size()) {
        // The points were changed under it.
        log::warning("path follower of ", object().path(), " lost its path (point ", target_, " of ",
                     points.size(), "): stopped");
        stop();
        return;
    }
    if (speed > 0) move(speed * static_cast<float>(Time::delta()));
}

void PathFollower::move(float distance) {
    SceneObject& o = object();
    glm::vec3 position = o.position();
    glm::vec3 heading(0);
    // Points reached without moving (repeats, or a loop of one spot): a full round of them ends the step.
    std::size_t standing = 0;
    // With 5 to travel and gaps of 2 and 10, the first round lands on the point with 3 left and
    // the second goes 3 towards the next.
    while (distance > 0 && standing <= points.size()) {
        const glm::vec3 toTarget = points[target_] - position;
        const float gap = glm::length(toTarget);
        if (gap > 1e-6f) {
            standing = 0;
            heading = toTarget / gap;
            if (distance < gap) {
                position += heading * distance;
                break;
            }
            distance -= gap;
        } else {
            ++standing;
        }
        position = points[target_];
        if (target_ + 1 < points.size()) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            going_ = false;
            finished_ = true;
            break;
        }
    }
    o.setPosition(position);
    if (heading != glm::vec3(0)) o.setRotation(facing(heading, o.rotation()));
    // True only in the step that reached the end, since a step needs the follower to be going. The
    // call comes last because it may start the path again.
    if (finished_ && !going_) {
        const std::function<void()> done = whenFinished_; // the call may set another
        if (done) done();
    }
}

} // namespace platform
