/*
 * Enlarges the sphere from a timer instead of per frame: onStart schedules grow once a second, and
 * grow cancels its own schedule when the radius is reached or the collider is missing.
 */
#include "opponents/civilianMoveRadius.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"

DECLARE_COMPONENT(civilianMoveRadius, platform::Component) {
    type.field("coli", &civilianMoveRadius::coli)
        .field("radius", &civilianMoveRadius::radius)
        .op("grow", &civilianMoveRadius::grow);
}

namespace {
constexpr float radiusGrowth = 10;
}

void civilianMoveRadius::onStart() {
    scheduleRepeating("grow", 1.0, 1.0);
}

void civilianMoveRadius::grow() {
    platform::SphereCollider* sphere = coli.get();
    if (!sphere) {
        platform::log::warning(object().path(), ":civilianMoveRadius: no coli, nothing grows");
        cancelScheduled("grow");
        return;
    }
    // For a sphere starting at 0 with radius 30, three calls bring it to 30 and the fourth ends
    // the schedule.
    if (sphere->radius() < radius)
        sphere->setRadius(sphere->radius() + radiusGrowth);
    else
        cancelScheduled("grow");
}
