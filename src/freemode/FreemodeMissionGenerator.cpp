#include "freemode/FreemodeMissionGenerator.h"

#include "platform/core/Reflection.h"

bool FreemodeMissionGenerator::MissionActive = false;

DECLARE_COMPONENT(FreemodeMissionGenerator, platform::Component) {
    type.staticField("MissionActive", &FreemodeMissionGenerator::MissionActive);
}
