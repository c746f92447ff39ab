/*
 * Forwards each call to the clock of whichever engine is current at that moment and keeps no time
 * of its own; only the physics step is a constant that needs no engine.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform::Time {

double delta() { return Engine::current().clock().delta(); }
double realDelta() { return Engine::current().clock().realDelta(); }
double physicsStep() { return Clock::physicsStep; }
double sinceStart() { return Engine::current().clock().time(); }
double realSinceStart() { return Engine::current().clock().realTime(); }
std::uint64_t frameCount() { return Engine::current().clock().frame(); }
double scale() { return Engine::current().clock().scale(); }
void setScale(double scale) { Engine::current().clock().setScale(scale); }

} // namespace platform::Time
