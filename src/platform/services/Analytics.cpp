#include "platform/services/Analytics.h"
#include "platform/core/EventLog.h"

#include "platform/core/Log.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

Analytics::Analytics(EventLog& events, std::filesystem::path dataFolder)
    : events_(events), dataFolder_(std::move(dataFolder)) {}

void Analytics::progression(std::string_view status, std::string_view label) {
    events_.record({{"kind", "analytics"}, {"status", std::string(status)}, {"label", std::string(label)}});
    if (dataFolder_.empty()) return;

    // Ordered so the file reads status first, label second.
    const nlohmann::ordered_json line{{"status", std::string(status)}, {"label", std::string(label)}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const std::filesystem::path file = dataFolder_ / "analytics.jsonl";

    std::error_code error;
    std::filesystem::create_directories(dataFolder_, error);
    bool written = false;
    if (!error) {
        // Opened per call and flushed on close, so every line is whole on disk once we return.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << text;
        out.close();
        written = !out.fail();
    }
    if (!written && !writeFailing_) {
        log::warning("analytics: cannot write ", file.string(),
                     error ? " (" + error.message() + ")" : std::string());
    }
    writeFailing_ = !written;
}

} // namespace platform
