#pragma once
// The platform events of a run (analytics, scenes, ads, sounds, addresses, vibration, quit), in order.
// The console's `events` command drains it; nothing in the game reads it back.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace platform {

class EventLog {
public:
    void record(nlohmann::ordered_json event) { events_.push_back(std::move(event)); }
    // Everything recorded since the last drain, oldest first.
    std::vector<nlohmann::ordered_json> drain() { return std::exchange(events_, {}); }
    const std::vector<nlohmann::ordered_json>& pending() const { return events_; }

private:
    std::vector<nlohmann::ordered_json> events_;
};

} // namespace platform
