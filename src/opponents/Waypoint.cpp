/*
 * Disables only the mesh renderer at start, so the marker's object stays active and can still be
 * found.
 */
#include "opponents/Waypoint.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

DECLARE_COMPONENT(Waypoint, platform::Component) {}

void Waypoint::onStart() {
    if (auto* renderer = object().getComponent<platform::MeshRenderer>()) renderer->setEnabled(false);
}
