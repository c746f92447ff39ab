/*
 * Holds the call log that recorders share and registers their fields and operations by name.
 */
#include "TestComponents.h"

#include "platform/core/Reflection.h"

namespace testing_support {

// The log is built on first use and lives on between tests, so a test clears it before reading
// exact entries.
std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

DECLARE_COMPONENT(Recorder, platform::Component) {
    type.field("label", &Recorder::label)
        .field("logFrames", &Recorder::logFrames)
        .field("hits", &Recorder::hits)
        .field("lastDamage", &Recorder::lastDamage)
        .op("Ping", &Recorder::Ping)
        .op("Hit", &Recorder::Hit)
        .op("ApplyDamage", &Recorder::ApplyDamage);
}

DECLARE_COMPONENT(EarlyRecorder, Recorder) { type.priority(-100); }

} // namespace testing_support
