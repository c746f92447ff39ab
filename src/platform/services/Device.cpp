#include "platform/services/Device.h"
#include "platform/core/EventLog.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t maxAddressLength = 2048;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool acceptable(std::string_view address) {
    if (address.size() > maxAddressLength) return false;
    std::size_t schemeLength = 0;
    if (startsWithNoCase(address, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(address, "https://"))
        schemeLength = 8;
    else
        return false;
    if (address.size() == schemeLength) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// A refused address can be anything, so the warning shows it escaped and cut short.
std::string printable(std::string_view address) {
    constexpr std::size_t shown = 120;
    std::string out;
    for (const char c : address.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (address.size() > shown) out += "...";
    return out;
}

} // namespace

Device::Device(EventLog& events, bool launchPrograms, std::string opener)
    : events_(events), launchPrograms_(launchPrograms), opener_(std::move(opener)) {}

// Openers still running are left alone; they are collected when the game exits.
Device::~Device() {
    reapFinished();
}

void Device::vibrate() {
    events_.record({{"kind", "vibrate"}});
}

bool Device::openAddress(std::string_view address) {
    if (!acceptable(address)) {
        log::warning("device: refused to open address \"", printable(address), "\"");
        return false;
    }
    std::string text(address);
    events_.record({{"kind", "url"}, {"address", text}});
    if (launchPrograms_) launch(text);
    return true;
}

// Started with an argument vector, never through a shell, so nothing in the address is interpreted.
// The scheme check above also keeps the address from being read as an option.
void Device::launch(const std::string& address) {
    std::string program = opener_;
    std::string argument = address;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log::warning("device: cannot start ", opener_, ": ", std::strerror(error));
        return;
    }
    running_.push_back(pid);
}

void Device::quit() {
    events_.record({{"kind", "quit"}});
    quitRequested_ = true;
}

void Device::update(double /*realTime*/) {
    reapFinished();
}

// Waits only on our own children, with WNOHANG, rather than ignoring SIGCHLD: that would change how
// every child of the process is reaped, not just ours.
void Device::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

} // namespace platform
