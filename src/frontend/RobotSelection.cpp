#include "frontend/RobotSelection.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

platform::Ref<RobotSelection> RobotSelection::instance;

DECLARE_COMPONENT(RobotSelection, platform::Component) {
    type.field("Robots", &RobotSelection::Robots)
        .field("selectBtn", &RobotSelection::selectBtn)
        .field("BuyBtn", &RobotSelection::BuyBtn)
        .field("UserCash", &RobotSelection::UserCash)
        .field("RobotPrice", &RobotSelection::RobotPrice)
        .field("robotName", &RobotSelection::robotName)
        .field("buyPanel", &RobotSelection::buyPanel)
        .field("InsufficientPanel", &RobotSelection::InsufficientPanel)
        .field("RobotSelectionPanel", &RobotSelection::RobotSelectionPanel)
        .field("ModeSelectionPanel", &RobotSelection::ModeSelectionPanel)
        .field("MainMenuPanel", &RobotSelection::MainMenuPanel)
        .field("damage", &RobotSelection::damage)
        .field("Power", &RobotSelection::Power)
        .field("HealthImage", &RobotSelection::HealthImage)
        .field("speedImage", &RobotSelection::speedImage)
        .field("LockImage", &RobotSelection::LockImage)
        .field("count", &RobotSelection::count)
        .field("robotsObject", &RobotSelection::robotsObject)
        .field("priceShowImage", &RobotSelection::priceShowImage)
        .staticField("instance", &RobotSelection::instance);
}

void RobotSelection::onDestroy() {
    if (instance.get() == this) instance = {};
}
