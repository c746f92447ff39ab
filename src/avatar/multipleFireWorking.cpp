/*
 * Three registered operations, one for each form, build a table of launcher sets and pass it to
 * fireSet. fireSet reads the stored robot id at each press, so a changed selection takes effect on
 * the next shot. It then calls Shoot on the launchers of that one set.
 */
#include "avatar/multipleFireWorking.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/WeaponLauncher.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(multipleFireWorking, platform::Component) {
    type.field("BrownRobot", &multipleFireWorking::BrownRobot)
        .field("BlueRobot", &multipleFireWorking::BlueRobot)
        .field("GreenRobot", &multipleFireWorking::GreenRobot)
        .field("RedRobot", &multipleFireWorking::RedRobot)
        .field("BrownCar", &multipleFireWorking::BrownCar)
        .field("BlueCar", &multipleFireWorking::BlueCar)
        .field("GreenCar", &multipleFireWorking::GreenCar)
        .field("RedCar", &multipleFireWorking::RedCar)
        .field("BrownTurtle", &multipleFireWorking::BrownTurtle)
        .field("BlueTurtle", &multipleFireWorking::BlueTurtle)
        .field("GreenTurtle", &multipleFireWorking::GreenTurtle)
        .field("RedTurtle", &multipleFireWorking::RedTurtle)
        .op("FireFunction", &multipleFireWorking::FireFunction)
        .op("FireFunctionCar", &multipleFireWorking::FireFunctionCar)
        .op("FireFunctionTurtle", &multipleFireWorking::FireFunctionTurtle);
}

void multipleFireWorking::fireSet(const Launchers* byRobot[4], const char* form) const {
    const int id = Preferences::Instance().CarId();
    // The id indexes a table of four, so anything outside 0 to 3 must return before the lookup.
    if (id < 0 || id > 3) {
        platform::log::warning("robot ", id, " has no ", form, " launchers: nothing fires");
        return;
    }
    // An empty entry is logged and the loop goes on, so the rest of the set still fires.
    for (const auto& launcher : *byRobot[id]) {
        if (platform::WeaponLauncher* l = launcher.get())
            l->Shoot();
        else
            platform::log::warning(object().path(), ": an empty launcher in the ", form, " set of robot ",
                                   id);
    }
}

void multipleFireWorking::FireFunction() {
    // The position in the table is the robot id: 0 is brown, 1 blue, 2 green, 3 red. The other two
    // tables must keep this order.
    const Launchers* sets[4] = {&BrownRobot, &BlueRobot, &GreenRobot, &RedRobot};
    fireSet(sets, "robot");
}

void multipleFireWorking::FireFunctionCar() {
    const Launchers* sets[4] = {&BrownCar, &BlueCar, &GreenCar, &RedCar};
    fireSet(sets, "car");
}

void multipleFireWorking::FireFunctionTurtle() {
    const Launchers* sets[4] = {&BrownTurtle, &BlueTurtle, &GreenTurtle, &RedTurtle};
    // The form name is used only in log messages; here the Turtle sets are logged as the deer's.
    fireSet(sets, "deer");
}
