#pragma once
// What the game asks of the device: a vibration, opening a web address, quitting. Each request is
// recorded in the event log; only opening an address can reach outside the game.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

class EventLog;

class Device {
  public:
    // launchPrograms is false in headless runs and tests, so an address is recorded but not opened.
    // The opener is looked up on PATH and given the address as its only argument.
    Device(EventLog& events, bool launchPrograms, std::string opener = "xdg-open");
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void vibrate();

    // Accepts http:// and https:// addresses only, up to 2048 characters, without spaces or control
    // characters. Returns false, with a warning, for anything else.
    bool openAddress(std::string_view address);

    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Collects openers that have exited, without waiting for the ones still running.
    void update(double realTime);

  private:
    void launch(const std::string& address);
    void reapFinished();

    EventLog& events_;
    const bool launchPrograms_;
    const std::string opener_;
    std::vector<pid_t> running_;
    bool quitRequested_ = false;
};

} // namespace platform
