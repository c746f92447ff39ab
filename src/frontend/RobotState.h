#pragma once
// One robot of the garage's roster: its fixed data, and whether the player owns it yet.
#include "platform/core/Component.h"

#include <string>

class RobotState : public platform::Component {
public:
    std::string RobotName;
    int RobotId = 0; // the roster position, stored as the selected robot
    float Damge = 0, Power = 0, carSpeed = 0, Health = 0; // 0 to 100
    bool Locked = false;
    int Price = 0; // in coins
};
