#pragma once
// Progression events for the analytics service. Without a real service the events go to
// <data folder>/analytics.jsonl, one JSON object a line, and to the event log.

#include <filesystem>
#include <string_view>

namespace platform {

class EventLog;

class Analytics {
  public:
    // An empty data folder keeps the events in the event log only.
    Analytics(EventLog& events, std::filesystem::path dataFolder);

    // Status is "start", "complete" or "fail"; the label is kept byte for byte.
    void progression(std::string_view status, std::string_view label);

  private:
    EventLog& events_;
    std::filesystem::path dataFolder_;
    // Set after a failed write so a broken folder warns once, not on every event.
    bool writeFailing_ = false;
};

} // namespace platform
