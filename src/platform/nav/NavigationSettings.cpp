/*
 * Exposes the build settings as component fields and decides whether a set of values can be built
 * from. The component's own check and the geometry gathering both rely on the same test.
 */
#include "platform/nav/NavigationSettings.h"

#include "platform/core/Reflection.h"

#include <cmath>

namespace platform {

DECLARE_COMPONENT(NavigationSettings, Component) {
    type.field("agentRadius", &NavigationSettings::agentRadius)
        .field("agentHeight", &NavigationSettings::agentHeight)
        .field("agentMaxClimb", &NavigationSettings::agentMaxClimb)
        .field("agentMaxSlope", &NavigationSettings::agentMaxSlope)
        .field("cellSize", &NavigationSettings::cellSize)
        .field("cellHeight", &NavigationSettings::cellHeight);
}

// Returns the first problem only. Slope and cell sizes need no separate test for infinity, since
// their upper bounds already refuse it.
std::string NavigationBuildSettings::problem() const {
    // Written so that NaN fails every test.
    if (!(agentRadius >= 0) || !std::isfinite(agentRadius)) return "agentRadius: must be 0 or more";
    if (!(agentHeight > 0) || !std::isfinite(agentHeight)) return "agentHeight: must be above 0";
    if (!(agentMaxClimb >= 0) || !std::isfinite(agentMaxClimb)) return "agentMaxClimb: must be 0 or more";
    if (!(agentMaxSlope >= 0 && agentMaxSlope < 90))
        return "agentMaxSlope: must be from 0 up to (not including) 90";
    // Finer grids than these would take minutes and gigabytes for a level-sized area.
    if (!(cellSize >= 0.05f && cellSize <= 10)) return "cellSize: must be from 0.05 to 10";
    if (!(cellHeight >= 0.02f && cellHeight <= 10)) return "cellHeight: must be from 0.02 to 10";
    // Both values are known to be finite and positive by now. A cellHeight of 0.2 needs an
    // agentHeight of about 0.6 or more, so the default of 2 passes.
    if (agentHeight < 3 * cellHeight) return "agentHeight: must be at least three times cellHeight";
    return {};
}

// Filled by position: the order must match the struct's fields, and as all are floats a swap would
// still compile.
NavigationBuildSettings NavigationSettings::values() const {
    return {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight};
}

} // namespace platform
