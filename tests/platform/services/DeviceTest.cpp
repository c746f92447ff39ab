/*
 * Checks the requests a game makes of the device: opening a web address, vibrating and quitting.
 * They are recorded in an event log, while refused addresses give only a warning on standard
 * error. Most tests keep real programs from being launched; the others start a harmless or a
 * nonexistent opener and look at the process's children to see that none is left behind.
 */
#include "platform/services/Device.h"
#include "platform/core/EventLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// True when this process has no child left, running or waiting to be reaped. WNOWAIT keeps the
// check from reaping anything itself.
bool noChildren() {
    siginfo_t info{};
    // With WNOHANG, `waitid` returns 0 while a child is still running, so only -1 with ECHILD
    // proves that there are none.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

TEST(DeviceTest, OpensOnlyPlainWebAddresses) {
    struct Case {
        std::string address;
        bool accepted;
    };
    // The fixed part of the long addresses has 20 characters, so 2048 - 20 letters give exactly
    // 2048, the longest accepted, and one more is refused. The explicit length of 10 keeps the
    // zero byte and the letter after it, which a plain literal would lose.
    const Case cases[] = {
        {"https://example.org/x?a=b", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"https://example.org/" + std::string(2048 - 20, 'a'), true},
        {"https://example.org/" + std::string(2049 - 20, 'a'), false},
        {"ftp://x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://a b", false},
        {"http://a\tb", false},
        {"https://a\nb", false},
        {std::string("http://a\0b", 10), false},
        {"http://a\x7f", false},
        {"-x", false},
        {"http://", false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EventLog events;
        Device device(events, false);
        ::testing::internal::CaptureStderr();
        const bool opened = device.openAddress(c.address);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // Shortened so that a failure in one of the 2048-character cases stays readable.
        const std::string name = c.address.substr(0, 40);

        EXPECT_EQ(opened, c.accepted) << name;
        if (c.accepted) {
            EXPECT_EQ(events.pending(), std::vector<json>{(json{{"kind", "url"}, {"address", c.address}})})
                << name;
            EXPECT_EQ(errors, "") << name;
        } else {
            EXPECT_TRUE(events.pending().empty()) << name;
            EXPECT_NE(errors.find("warning:"), std::string::npos) << name;
        }
    }
    EXPECT_TRUE(noChildren()) << "nothing may be launched when programs are off";
}

TEST(DeviceTest, RefusalNamesTheAddressWithoutPassingControlCharactersThrough) {
    EventLog events;
    Device device(events, false);
    ::testing::internal::CaptureStderr();
    device.openAddress("ftp://files.example.org");
    device.openAddress("http://a\x1b[2Jb");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ftp://files.example.org"), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
    // The escape byte must appear as the four visible characters \x1b, so a printed warning cannot
    // control the terminal.
    EXPECT_NE(errors.find("http://a\\x1b[2Jb"), std::string::npos) << errors;
}

TEST(DeviceTest, VibrateAndQuitAreRecordedInOrder) {
    EventLog events;
    Device device(events, false);
    device.vibrate();
    EXPECT_FALSE(device.quitRequested());
    device.quit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(events.pending(), (std::vector<json>{{{"kind", "vibrate"}}, {{"kind", "quit"}}}));
}

TEST(DeviceTest, LaunchedOpenerIsReapedByUpdate) {
    // A child left by something else would keep the loop below from ever seeing an empty list.
    ASSERT_TRUE(noChildren());
    EventLog events;
    Device device(events, true, "true"); // exits at once, whatever the address
    ASSERT_TRUE(device.openAddress("https://example.org/"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double now = 0.0;
    // The opener ends on its own, but it stays a zombie until `update` collects it. The deadline
    // stops the test from hanging if that never happens.
    while (!noChildren() && std::chrono::steady_clock::now() < deadline) {
        device.update(now += 1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(noChildren());
    EXPECT_EQ(events.pending().size(), 1u);
}

TEST(DeviceTest, MissingOpenerWarnsButTheAddressIsStillRecorded) {
    EventLog events;
    Device device(events, true, "stagshift-no-such-opener");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(device.openAddress("https://example.org/"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("stagshift-no-such-opener"), std::string::npos) << errors;
    EXPECT_EQ(events.pending().size(), 1u);
    // No `update` has run here, so the failed launch must already have been cleaned up when
    // `openAddress` returned.
    EXPECT_TRUE(noChildren());
}

} // namespace
} // namespace platform
