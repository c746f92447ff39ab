/*
 * Keeps a camera behind a car. `onLateFrame` calls `snap` for the first placement after being
 * enabled and `follow` from then on; `snap` sets the eased heading, height and field of view to
 * their goals and then uses `follow` too, so a single routine places the object. The eased values
 * live apart from the object's position, so a wall that pulls the camera in does not disturb them.
 * `placed_` says whether they can be eased from or must be taken anew from the car.
 */
#include "platform/vehicle/VehicleCamera.h"

#include "platform/camera/CameraCollision.h"
#include "platform/core/Damping.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

// `fieldOfView` is read-only here because `follow` works it out itself; a caller changes the range
// and the angle eases towards it.
DECLARE_COMPONENT(VehicleCamera, Component) {
    type.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("heightDamping", &VehicleCamera::heightDamping)
        .field("rotationDamping", &VehicleCamera::rotationDamping)
        .field("fieldOfViewMin", &VehicleCamera::fieldOfViewMin)
        .field("fieldOfViewMax", &VehicleCamera::fieldOfViewMax)
        .field("fieldOfViewDamping", &VehicleCamera::fieldOfViewDamping)
        .field("wallMargin", &VehicleCamera::wallMargin)
        .field("nearestDistance", &VehicleCamera::nearestDistance)
        .field("steadyFieldOfView", &VehicleCamera::steadyFieldOfView)
        .readOnly("fieldOfView", &VehicleCamera::fieldOfView)
        .op("setFieldOfViewRange", &VehicleCamera::setFieldOfViewRange)
        .op("snap", &VehicleCamera::snap);
}

namespace {

// Heading in degrees: 0 along +Z, 90 along +X. `follow` relies on the same convention when it
// takes sine for x and cosine for z.
float yawOf(glm::vec3 forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// From `from` towards `to` along the shorter way round.
float towardsAngle(float from, float to, float share) {
    // `remainder` gives a difference within -180..180: from 350 to 10 it is 20, not -340. The
    // result may pass 360, which does no harm to the sines and cosines or to the next difference.
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta * share;
}

} // namespace

std::string VehicleCamera::checkFields() const {
    // The conditions are written as negated comparisons so that a NaN, which fails every
    // comparison, is reported too.
    if (!(distance >= 0)) return "distance: must not be negative";
    if (!(fieldOfViewMin > 0 && fieldOfViewMin < 180)) return "fieldOfViewMin: must be above 0 and below 180";
    if (!(fieldOfViewMax > 0 && fieldOfViewMax < 180)) return "fieldOfViewMax: must be above 0 and below 180";
    if (fieldOfViewMin > fieldOfViewMax) return "fieldOfViewMin: must not be above fieldOfViewMax";
    if (!(heightDamping >= 0 && rotationDamping >= 0 && fieldOfViewDamping >= 0))
        return "heightDamping, rotationDamping and fieldOfViewDamping: must not be negative";
    if (!(wallMargin >= 0)) return "wallMargin: must not be negative";
    if (!(nearestDistance >= 0)) return "nearestDistance: must not be negative";
    if (!(steadyFieldOfView > 0 && steadyFieldOfView < 180))
        return "steadyFieldOfView: must be above 0 and below 180";
    return {};
}

void VehicleCamera::setFieldOfViewRange(float minimum, float maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        log::warning(object().path(), ":VehicleCamera: field of view range (", minimum, ", ", maximum,
                     ") is not a number: kept as it was");
        return;
    }
    // Takes the two in either order. Only finiteness is checked, so `follow` still has to clamp
    // angles before taking tangents.
    fieldOfViewMin = std::min(minimum, maximum);
    fieldOfViewMax = std::max(minimum, maximum);
}

float VehicleCamera::wantedFieldOfView() const {
    // Set by other components at run time, so the order of the two is not trusted.
    const float low = std::min(fieldOfViewMin, fieldOfViewMax);
    const float high = std::max(fieldOfViewMin, fieldOfViewMax);
    const SceneObject* car = target.get();
    const VehicleController* controller = car ? car->getComponent<VehicleController>() : nullptr;
    // Without a controller or a positive top speed there is no share to compute, so the view stays
    // at its narrow end.
    if (!controller || !(controller->maxSpeed > 0)) return low;
    // The absolute speed makes reversing widen the view as well. With a range of 55 to 75 and a
    // `maxSpeed` of 25, a speed of 12.5 either way gives 0.5 and so 65 degrees.
    const float pace = std::clamp(std::abs(controller->speed()) / controller->maxSpeed, 0.0f, 1.0f);
    return low + (high - low) * pace;
}

void VehicleCamera::onEnabled() {
    placed_ = false;
}

void VehicleCamera::snap() {
    const SceneObject* car = target.get();
    if (!car) return;
    yaw_ = yawOf(car->forward());
    cameraHeight_ = car->position().y + height;
    fieldOfView_ = wantedFieldOfView();
    // Set before `follow`, which clears it again when the result is not finite; set afterwards, it
    // would hide that.
    placed_ = true;
    follow(0);
}

void VehicleCamera::onLateFrame() {
    if (!target) {
        if (!warnedNoTarget_) log::warning(object().path(), ":VehicleCamera has no target to follow");
        warnedNoTarget_ = true;
        return;
    }
    // Armed again once there is a target, so losing it later is logged anew.
    warnedNoTarget_ = false;
    if (!placed_) {
        snap();
        return;
    }
    follow(static_cast<float>(Time::delta()));
}

// Both callers check the target first; it is dereferenced here without a test.
void VehicleCamera::follow(float dt) {
    const SceneObject& car = *target.get();
    const glm::vec3 carAt = car.position();
    yaw_ = towardsAngle(yaw_, yawOf(car.forward()), dampedShare(rotationDamping, dt));
    cameraHeight_ += (carAt.y + height - cameraHeight_) * dampedShare(heightDamping, dt);
    fieldOfView_ += (wantedFieldOfView() - fieldOfView_) * dampedShare(fieldOfViewDamping, dt);

    // The share of the distance that keeps the car's size on screen in a view wider than the steady one.
    const float steady = std::tan(glm::radians(std::clamp(steadyFieldOfView, 1.0f, 179.0f)) / 2);
    // The size on screen goes with 1 / (distance * tan(half angle)), so the distance shrinks by
    // the ratio of the tangents. From a steady 75 to 90 degrees that is 0.767 / 1, and a distance
    // of 6 becomes about 4.6.
    const float now = std::tan(glm::radians(std::clamp(fieldOfView_, 1.0f, 179.0f)) / 2);
    const float closer = now > steady ? steady / now : 1.0f;
    const float yaw = glm::radians(yaw_);
    // The inner `min` keeps a `distance` set below `nearestDistance` as it is, instead of pushing
    // the camera out.
    const float back = std::max(distance * closer, std::min(distance, nearestDistance));
    glm::vec3 place = carAt - glm::vec3(std::sin(yaw), 0, std::cos(yaw)) * back;
    const float rise = cameraHeight_ - carAt.y;
    // The same pattern for height: with a rise of 2.5, `closer` 0.767 and `lookHeight` 1, 1.92 is
    // lifted to 2.
    place.y = carAt.y + std::max(rise * closer, std::min(rise, lookHeight + 1.0f));
    const glm::vec3 look = carAt + glm::vec3(0, lookHeight, 0);

    place = camera::keepClear(look, place, &car, camera::clearance(object(), wallMargin), nearestDistance);
    // One sum tests all four, since a NaN or infinity in it carries through. Easing from a NaN
    // would stay NaN for good, so `placed_` is cleared to make the next frame snap, and the object
    // keeps its last good position.
    if (!std::isfinite(place.x + place.y + place.z + fieldOfView_)) {
        // A field set to something that is not a number in play: start again from the car once it is mended.
        if (placed_)
            log::warning(object().path(),
                         ":VehicleCamera: distance, height or field of view is not a number");
        placed_ = false;
        return;
    }
    object().setPosition(place);
    const glm::vec3 view = look - place;
    // quatLookAt turns -Z towards its direction; the camera looks along +Z.
    // Straight down (no distance) keeps the last turn: looking along the up axis has no heading.
    if (glm::dot(view, view) > 1e-8f && std::abs(glm::normalize(view).y) < 0.999f)
        object().setRotation(glm::quatLookAt(-glm::normalize(view), glm::vec3(0, 1, 0)));
    if (Camera* camera = object().getComponentInChildren<Camera>(true)) camera->fieldOfView = fieldOfView_;
}

} // namespace platform
