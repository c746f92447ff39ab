#pragma once
// Diagnostic lines on standard error. They carry no behaviour: nothing reads them back.
#include <sstream>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Info, Warning, Error };

// Informational lines are off unless asked for (the game's --verbose); warnings and errors always print.
void setVerbose(bool verbose);
void write(Level level, std::string_view message);

template <class... Args> std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args> void info(const Args&... args) {
    write(Level::Info, concat(args...));
}
template <class... Args> void warning(const Args&... args) {
    write(Level::Warning, concat(args...));
}
template <class... Args> void error(const Args&... args) {
    write(Level::Error, concat(args...));
}

} // namespace platform::log
