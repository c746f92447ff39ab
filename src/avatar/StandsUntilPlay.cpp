#include "avatar/StandsUntilPlay.h"

#include "level/LevelInPlay.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

DECLARE_COMPONENT(StandsUntilPlay, platform::Component) {}

void StandsUntilPlay::accept(bool accepts) {
    if (auto* walker = object().getComponent<platform::ThirdPersonController>()) walker->acceptsInput = accepts;
    if (auto* car = object().getComponent<platform::VehicleController>()) car->acceptsInput = accepts;
}

void StandsUntilPlay::onFrame() {
    accept(levelInPlay());
}

// A hidden form keeps no hold: it is weighed again the frame it shows.
void StandsUntilPlay::onDisabled() {
    accept(true);
}
