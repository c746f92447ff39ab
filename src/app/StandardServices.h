#pragma once
// The services every game run has but the engine's core does not know: the preferences store, analytics,
// the ad-mediation stand-in, the device and the audio clips; and the route of touches from input to the
// canvases. The application adds them to its engine; so do tests and benchmarks.
#include "platform/core/Engine.h"
#include "platform/services/AdMediation.h"

namespace app {

// Adds them to `options.services`; they read the content and data folders and `headless` from `options`
// when the engine creates them.
void addStandardServices(platform::EngineOptions& options,
                         platform::AdAvailability ads = platform::AdAvailability::Present);

} // namespace app
