#pragma once
// Game code's view of the running engine's clock.
#include <cstdint>

namespace platform::Time {

double delta();      // scaled seconds of this frame (the physics step inside a physics step)
double realDelta();  // unscaled seconds of this frame
double physicsStep();
double sinceStart(); // game time
double realSinceStart();
std::uint64_t frameCount();
double scale();
void setScale(double scale);

} // namespace platform::Time
