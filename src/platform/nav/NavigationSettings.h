#pragma once
// How the navigation mesh of a scene is built: the size of the agents it is carved for and the grid it is
// sampled on. One per scene at most; a scene without one gets the defaults below.
#include "platform/core/Component.h"

namespace platform {

struct NavigationBuildSettings {
    float agentRadius = 0.5f;   // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;   // the clearance a walkable spot needs overhead
    float agentMaxClimb = 0.4f; // the highest step an agent walks up
    float agentMaxSlope = 45;   // degrees; steeper ground is not walkable
    float cellSize = 0.3f;      // the sampling grid across the ground
    float cellHeight = 0.2f;    // and up

    // Empty when the values can build a mesh, else "field: what is wrong".
    std::string problem() const;
};

class NavigationSettings : public Component {
  public:
    float agentRadius = NavigationBuildSettings{}.agentRadius;
    float agentHeight = NavigationBuildSettings{}.agentHeight;
    float agentMaxClimb = NavigationBuildSettings{}.agentMaxClimb;
    float agentMaxSlope = NavigationBuildSettings{}.agentMaxSlope;
    float cellSize = NavigationBuildSettings{}.cellSize;
    float cellHeight = NavigationBuildSettings{}.cellHeight;

    NavigationBuildSettings values() const;
    std::string checkFields() const override { return values().problem(); }
};

} // namespace platform
