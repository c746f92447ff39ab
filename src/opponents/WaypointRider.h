#pragma once
// Walks its object along the scene's fixed route, the children of the object named "Waypoints" in child
// order, turning toward each point as it goes; at the last point it is removed.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class WaypointRider : public platform::Component {
  public:
    int _targetWaypoint = 0;
    std::vector<platform::ObjectRef> _waypoints;
    float movementSpeed = 1.5f;

    void onStart() override;
    void onPhysicsStep() override;

  private:
    bool arrived_ = false;
    bool warned_ = false;
};
