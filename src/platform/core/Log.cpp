/*
 * Filters messages by level against one process-wide flag, then prints them with a prefix.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform::log {

namespace {
bool verboseLines = false;
}

void setVerbose(bool verbose) {
    verboseLines = verbose;
}

void write(Level level, std::string_view message) {
    if (level == Level::Info && !verboseLines) return;
    const char* prefix = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
    // A string_view may lack a terminating null, so its length bounds the read; the precision must
    // be an int.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

} // namespace platform::log
