/*
 * Sends progression events through the analytics service and checks both places they go: a file
 * with one JSON object per line and the shared event log. The file is read back after the calls,
 * and the log must receive the events even when no file can be written.
 */
#include "platform/services/Analytics.h"
#include "platform/core/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The test name and process id in the path keep
// parallel runs apart, and the folder is cleared first in case an earlier run left one behind.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("stagshift-analytics-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode keeps the line ends as they were written. A file that cannot be opened reads as
    // empty text, so a missing file shows up as a failed comparison.
    static std::string readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    EventLog events;
};

TEST_F(AnalyticsTest, AppendsEachEventAsOneCompleteLineInAFolderItCreates) {
    // Two levels are missing, so creating only the last folder would not be enough.
    const fs::path folder = root / "not" / "yet";
    Analytics analytics(events, folder);
    const fs::path file = folder / "analytics.jsonl";

    struct Case {
        const char* status;
        const char* label;
        const char* line;
    };
    const Case cases[] = {
        {"start", "Game Play", R"({"status":"start","label":"Game Play"})"},
        {"fail", "Level Failed  3", R"({"status":"fail","label":"Level Failed  3"})"},
        {"complete", R"(Say "hi")", R"({"status":"complete","label":"Say \"hi\""})"},
    };
    std::string expected;
    for (const Case& c : cases) {
        analytics.progression(c.status, c.label);
        expected += std::string(c.line) + "\n";
        // Reading while the service is still alive shows that a line is complete on disk when
        // `progression` returns, not only after the service closes.
        EXPECT_EQ(readAll(file), expected) << "after " << c.label;
    }
}

TEST_F(AnalyticsTest, KeepsLinesAlreadyInTheFile) {
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the service opens the file.
    std::ofstream(root / "analytics.jsonl") << "{\"status\":\"start\",\"label\":\"Earlier\"}\n";
    Analytics(events, root).progression("start", "Later");
    EXPECT_EQ(readAll(root / "analytics.jsonl"),
              "{\"status\":\"start\",\"label\":\"Earlier\"}\n{\"status\":\"start\",\"label\":\"Later\"}\n");
}

TEST_F(AnalyticsTest, RecordsEveryEventInTheEventLogWithOrWithoutAFile) {
    // An empty path means that no file is wanted; the log entry must be the same in both cases.
    for (const fs::path& folder : {root, fs::path()}) {
        EventLog log;
        Analytics(log, folder).progression("complete", "Level  2");
        ASSERT_EQ(log.pending().size(), 1u) << folder;
        EXPECT_EQ(log.pending()[0],
                  (nlohmann::ordered_json{{"kind", "analytics"}, {"status", "complete"}, {"label", "Level  2"}}));
    }
}

TEST_F(AnalyticsTest, UnwritableFolderWarnsOnceAndStillRecordsTheEvents) {
    // A regular file where the folder should be cannot be written through, even by root.
    std::ofstream(root / "blocker") << "x";
    Analytics analytics(events, root / "blocker" / "data");

    ::testing::internal::CaptureStderr();
    analytics.progression("start", "Game Play");
    analytics.progression("fail", "Game Play");
    const std::string errors = ::testing::internal::GetCapturedStderr();

    const auto first = errors.find("warning:");
    ASSERT_NE(first, std::string::npos) << errors;
    // Two events failed to reach the file, but a second search past the first warning must find
    // nothing.
    EXPECT_EQ(errors.find("warning:", first + 1), std::string::npos) << errors;
    ASSERT_EQ(events.pending().size(), 2u);
    EXPECT_EQ(events.pending()[1]["status"], "fail");
}

} // namespace
} // namespace platform
