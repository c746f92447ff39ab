#include "opponents/WaypointManagers.h"

#include "opponents/Waypoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(WaypointManagers, platform::Component) {
    type.field("Waypoints", &WaypointManagers::Waypoints);
}

namespace {
// Scene order, parents before children; hidden markers count too, they are still points of the scene.
void collectWaypoints(const platform::SceneObject& o, std::vector<platform::Ref<Waypoint>>& out) {
    for (Waypoint* w : o.getComponents<Waypoint>())
        out.emplace_back(w);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collectWaypoints(*o.child(i), out);
}
} // namespace

void WaypointManagers::onStart() {
    Waypoints.clear();
    for (platform::SceneObject* root : platform::Engine::current().roots())
        collectWaypoints(*root, Waypoints);
}
