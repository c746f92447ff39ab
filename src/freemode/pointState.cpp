/*
 * Registers the spawn point's state with reflection, so its four fields can be reached by name.
 */
#include "freemode/pointState.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(pointState, platform::Component) {
    type.field("owned", &pointState::owned)
        .field("powerGet", &pointState::powerGet)
        .field("MissionGenerate", &pointState::MissionGenerate)
        .field("carOn", &pointState::carOn);
}
