#pragma once
// Gathers every marker point of the scene when it starts.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class Waypoint;

class WaypointManagers : public platform::Component {
  public:
    std::vector<platform::Ref<Waypoint>> Waypoints;

    void onStart() override;
};
