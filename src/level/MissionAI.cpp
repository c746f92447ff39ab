/*
 * Darkens the scene at start when its mission number is 2 and leaves the lighting alone for other
 * numbers. The latest component created is the one reachable through the static instance.
 */
#include "level/MissionAI.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/DirectionalLight.h"

platform::Ref<MissionAI> MissionAI::instance;

DECLARE_COMPONENT(MissionAI, platform::Component) {
    type.field("mission", &MissionAI::mission)
        .field("dirLight", &MissionAI::dirLight)
        .field("nightMode", &MissionAI::nightMode)
        .staticField("instance", &MissionAI::instance)
        .op("MissionDone", &MissionAI::MissionDone);
}

void MissionAI::onStart() {
    if (mission != 2) return;
    // The light and the sky are handled separately: an empty light reference is passed over
    // silently and the sky is still changed, while a scene without a sky gets a warning.
    if (platform::DirectionalLight* light = dirLight.get()) light->intensity = 0.1f;
    if (platform::Sky* sky = platform::Sky::current()) {
        sky->material = nightMode;
        sky->ambientColor = platform::Color{0, 0, 0, 1};
    } else {
        platform::log::warning("a night level without a sky in the scene");
    }
}
