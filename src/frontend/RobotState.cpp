/*
 * Registers a robot's data fields by name; the type has no behaviour of its own, and
 * RobotSelection and SkinScreen act on its values.
 */
#include "frontend/RobotState.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(RobotState, platform::Component) {
    type.field("RobotName", &RobotState::RobotName)
        .field("RobotId", &RobotState::RobotId)
        .field("Damge", &RobotState::Damge)
        .field("Power", &RobotState::Power)
        .field("carSpeed", &RobotState::carSpeed)
        .field("Health", &RobotState::Health)
        .field("Locked", &RobotState::Locked)
        .field("Price", &RobotState::Price);
}
