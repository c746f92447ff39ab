#pragma once
// The fire buttons of the three forms: each press asks every launcher of the selected robot's set for that
// form to shoot. Robots 0 to 3 (brown, blue, green, red) have sets; any other robot fires nothing here.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class WeaponLauncher;
}

class multipleFireWorking : public platform::Component {
  public:
    using Launchers = std::vector<platform::Ref<platform::WeaponLauncher>>;
    Launchers BrownRobot, BlueRobot, GreenRobot, RedRobot;
    Launchers BrownCar, BlueCar, GreenCar, RedCar;
    Launchers BrownTurtle, BlueTurtle, GreenTurtle, RedTurtle;

    void FireFunction();
    void FireFunctionCar();
    void FireFunctionTurtle();

  private:
    void fireSet(const Launchers* byRobot[4], const char* form) const;
};
