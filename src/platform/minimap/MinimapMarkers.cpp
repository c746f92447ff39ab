/*
 * Registers a marker list as an engine service, looks up the running engine's one and takes
 * markers off it.
 */
#include "platform/minimap/MinimapMarkers.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

namespace {
[[maybe_unused]] const bool registered = registerService(
    72, [](Engine&) -> std::unique_ptr<EngineService> { return std::make_unique<MinimapMarkers>(); });
} // namespace

MinimapMarkers* MinimapMarkers::find() {
    return Engine::running() ? Engine::current().service<MinimapMarkers>() : nullptr;
}

void MinimapMarkers::remove(MinimapMarker& marker) {
    // Keeps the order of the remaining markers, and does nothing for one that is not listed.
    std::erase(markers_, &marker);
}

} // namespace platform
