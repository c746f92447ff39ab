/*
 * Checks PreferencesStore against real files: typed values and deletions across a reopen, nested
 * groups, damaged files, folders that refuse writes, a removed file and a full disk. The usual
 * path is to write through one store, let it go out of scope, and open another on the same path to
 * see what reached the disk. Where a crash or a second game matters, a forked child owns the store
 * and answers through its exit status or a pipe of ints. Tables of cases drive the parameterised
 * tests. The last tests cover defaultDataFolder under changed environment variables.
 */
#include "platform/store/PreferencesStore.h"
#include "../../support/TempFolder.h"
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Hides the support class of the same name, so that a fixture can declare its folder without
// passing an argument.
struct TempFolder : testing_support::TempFolder {
    TempFolder() : testing_support::TempFolder("stagshift-store") {}
};
using namespace std::chrono_literals;

// A file that cannot be opened gives an empty string, so comparing with non-empty contents also
// proves that the file is there.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends and the next line can already read the bytes.
void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same count and seed give the same bytes each time, so a test can build the expected contents
// again instead of keeping a copy.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Runs `body` in a forked child and returns its exit status; -1 when it died from a signal. The child ends
// with _exit, so nothing is closed or flushed on its way out, as in a crash.
template <class Body> int exitStatusOfChild(Body body) {
    // The child inherits a copy of the stdio buffers. Emptying them first means that nothing it
    // prints can repeat the parent's output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Stays 99 when `body` throws, which keeps an exception apart from the codes the bodies
        // return on their own: 0, 1, 10 and 11.
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    // -2 marks a failed fork or wait, so it cannot be confused with the -1 of a child killed by a
    // signal.
    if (child < 0 || waitpid(child, &status, 0) != child) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PreferencesStoreTest : public ::testing::Test {
  protected:
    // Must stay above `file`, whose initializer takes the path from it.
    TempFolder folder;
    // One level down, so every test also sees the store create its folder.
    const fs::path file = folder.path() / "data" / "preferences.db";
};

TEST_F(PreferencesStoreTest, AbsentKeysReadZeroAndTypesDoNotCross) {
    PreferencesStore store(file);
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.movedAside());

    store.setInt("count", 7);
    store.setFloat("scale", 2.5f);
    // Reading through the other type gives zero rather than a conversion: the stored 7 must not
    // come back as 7.0, nor 2.5 as 2.
    EXPECT_EQ(store.getFloat("count"), 0.0f);
    EXPECT_EQ(store.getInt("scale"), 0);
}

TEST_F(PreferencesStoreTest, ValuesAndTheirTypesSurviveReopen) {
    struct Case {
        std::string key;
        std::variant<int, float> value;
    };
    const std::vector<Case> cases = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"int.negative", -42},
        {"float.whole", 3.0f}, // must come back a float, not the integer 3
        {"float.fraction", 0.1f},
        {"float.negative.zero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"", 5},
        {"spaces, 'quotes'; DROP TABLE preferences; \xc3\xbcnicode", 9},
    };

    // Applied to the store that wrote the values and again to the reopened one, so a failure tells
    // a wrong value in memory from one lost on its way through the file.
    const auto expectHolds = [](const PreferencesStore& store, const Case& c) {
        SCOPED_TRACE("key '" + c.key + "'");
        // For "int.zero" this is the check that counts, because an absent key reads 0 as well.
        EXPECT_TRUE(store.hasKey(c.key));
        if (const int* integer = std::get_if<int>(&c.value)) {
            EXPECT_EQ(store.getInt(c.key), *integer);
            EXPECT_EQ(store.getFloat(c.key), 0.0f);
        } else {
            // Bit patterns, so a lost sign of zero or a rounding through another type shows.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(c.key)),
                      std::bit_cast<std::uint32_t>(std::get<float>(c.value)));
            EXPECT_EQ(store.getInt(c.key), 0);
        }
    };

    std::vector<std::string> sortedKeys;
    {
        PreferencesStore store(file);
        for (const Case& c : cases) {
            // A default string_view carries a null pointer; it must still mean the empty key.
            const std::string_view key = c.key.empty() ? std::string_view{} : std::string_view(c.key);
            if (const int* integer = std::get_if<int>(&c.value))
                store.setInt(key, *integer);
            else
                store.setFloat(key, std::get<float>(c.value));
            sortedKeys.push_back(c.key);
        }
        for (const Case& c : cases)
            expectHolds(store, c);
    }
    // keys() is expected in the order of std::string, not of writing: the empty key first, then
    // the "float." and "int." keys, and the one starting with "spaces" last.
    std::sort(sortedKeys.begin(), sortedKeys.end());

    const PreferencesStore reopened(file);
    EXPECT_FALSE(reopened.movedAside());
    EXPECT_EQ(reopened.keys(), sortedKeys);
    for (const Case& c : cases)
        expectHolds(reopened, c);
}

TEST_F(PreferencesStoreTest, KeyTakesTheTypeOfItsLastWrite) {
    {
        PreferencesStore store(file);
        store.setInt("mode", 4);
        // A key holds one value, so the float replaces the integer instead of standing beside it.
        // The second block turns the type round again after a reopen, and the last check finds
        // "mode" listed once.
        store.setFloat("mode", 1.5f);
        EXPECT_EQ(store.getInt("mode"), 0);
        EXPECT_EQ(store.getFloat("mode"), 1.5f);
    }
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.getInt("mode"), 0);
        EXPECT_EQ(store.getFloat("mode"), 1.5f);
        store.setInt("mode", 9);
    }
    const PreferencesStore store(file);
    EXPECT_EQ(store.getInt("mode"), 9);
    EXPECT_EQ(store.getFloat("mode"), 0.0f);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"mode"});
}

TEST_F(PreferencesStoreTest, DeletionsSurviveReopen) {
    {
        PreferencesStore store(file);
        store.setInt("a", 1);
        store.setFloat("b", 2.0f);
        store.setInt("c", 3);
        store.deleteKey("b");
        // Deleting an unknown key has to be harmless: the next block still finds both "a" and "c".
        store.deleteKey("never.written");
        EXPECT_FALSE(store.hasKey("b"));
    }
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
        store.deleteAll();
        EXPECT_TRUE(store.keys().empty());
    }
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.keys().empty());
        EXPECT_EQ(store.getInt("a"), 0);
        store.setInt("a", 4); // the store still takes writes after being emptied
    }
    // The temporary store opens the file, answers and closes again within this one statement.
    EXPECT_EQ(PreferencesStore(file).getInt("a"), 4);
}

TEST_F(PreferencesStoreTest, NanIsRefusedAndTheEarlierValueKept) {
    {
        PreferencesStore store(file);
        store.setFloat("gamma", 1.5f);
        // SQLite turns a bound NaN into NULL, so the store has to refuse it beforehand. "gamma"
        // must keep 1.5, and "fresh", which never had a value, must stay absent rather than appear
        // as 0.
        store.setFloat("gamma", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store.getFloat("gamma"), 1.5f);
        EXPECT_FALSE(store.hasKey("fresh"));
        // A refused value must not stop later writes from being saved; the reopened store looks
        // for this one.
        store.setInt("after", 2);
    }
    const PreferencesStore store(file);
    EXPECT_EQ(store.getFloat("gamma"), 1.5f);
    EXPECT_EQ(store.getInt("after"), 2);
    EXPECT_FALSE(store.hasKey("fresh"));
}

TEST_F(PreferencesStoreTest, WritesOfAnotherProcessAreReadAfterItExits) {
    // The store is a local of the body, so its destructor runs before the child calls _exit. This
    // is an orderly close of the store; only the teardown of the process is skipped.
    const int status = exitStatusOfChild([&] {
        PreferencesStore store(file);
        store.setInt("plain", 11);
        store.setFloat("volume", 0.25f);
        {
            const PreferencesStore::Group group(store);
            store.setInt("group.a", 1);
            store.setInt("group.b", 2);
            {
                const PreferencesStore::Group inner(store);
                store.setFloat("group.c", 3.5f);
            }
        }
        return 0;
    });
    ASSERT_EQ(status, 0);

    const PreferencesStore store(file);
    EXPECT_EQ(store.getInt("plain"), 11);
    EXPECT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_EQ(store.getInt("group.a"), 1);
    EXPECT_EQ(store.getInt("group.b"), 2);
    EXPECT_EQ(store.getFloat("group.c"), 3.5f);
}

TEST_F(PreferencesStoreTest, GroupStillOpenAtExitLeavesNothingOnDisk) {
    const int status = exitStatusOfChild([&] {
        PreferencesStore store(file);
        store.setInt("before", 1);
        // Begun by hand with no matching end, so the group is still open when the store is
        // destroyed on return.
        store.beginGroup();
        store.setInt("outer", 1);
        {
            // Ending an inner group must not commit the outer one.
            const PreferencesStore::Group inner(store);
            store.setInt("inner", 2);
        }
        // Overwrites an already committed value inside the open group. The running store must read
        // 2 while the file keeps 1.
        store.setInt("before", 2);
        // A failed EXPECT in the child would be lost with the process, so the child's view is
        // checked here and travels home as the exit status.
        return store.getInt("before") == 2 && store.getInt("inner") == 2 ? 0 : 1;
    });
    ASSERT_EQ(status, 0);

    const PreferencesStore store(file);
    EXPECT_EQ(store.getInt("before"), 1);
    EXPECT_FALSE(store.hasKey("outer"));
    EXPECT_FALSE(store.hasKey("inner"));
}

// Reads the sequence numbers a child reports through a pipe, one int per committed group.
class CommitReports {
  public:
    // Takes ownership of the descriptor, which the destructor closes.
    explicit CommitReports(int fd) : fd_(fd) {}
    ~CommitReports() { close(fd_); }
    CommitReports(const CommitReports&) = delete;
    CommitReports& operator=(const CommitReports&) = delete;

    // `count` is the total since construction, not the number of further reports, so waitFor(1)
    // followed by waitFor(2) waits for one more. A count of 0 succeeds at once. False means
    // timeout, end of file or a read error.
    bool waitFor(int count, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (received_ < count) {
            // Each round gets only what is left until the fixed deadline, so a trickle of reports
            // cannot stretch the timeout.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd_, POLLIN, 0};
            // The remaining time is tested before polling because poll takes a negative timeout to
            // mean no limit at all.
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
            if (readSome() <= 0) return false;
        }
        return true;
    }
    // Call once the child is dead: reads to end of file.
    void drain() {
        while (readSome() > 0) {
        }
    }
    int last() const { return last_; }

  private:
    ssize_t readSome() {
        std::array<char, 4096> chunk{};
        ssize_t got = 0;
        // A signal arriving during the read is no end of data, so the read is simply repeated.
        do {
            got = read(fd_, chunk.data(), chunk.size());
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return got;
        pending_.append(chunk.data(), static_cast<std::size_t>(got));
        // A read may stop in the middle of a number. With ints of 4 bytes, 10 pending bytes yield
        // two numbers and leave 2 bytes for the next read to complete.
        while (pending_.size() >= sizeof(int)) {
            std::memcpy(&last_, pending_.data(), sizeof(int));
            pending_.erase(0, sizeof(int));
            ++received_;
        }
        return got;
    }

    int fd_;
    std::string pending_;
    // Starts at 0, the value an absent key reads, so the kill test's comparison also holds when no
    // group was ever reported.
    int last_ = 0;
    int received_ = 0;
};

// More than one key is needed for a half-written group to show, as keys with different numbers.
constexpr int keysPerGroup = 14;

std::string groupKey(int index) {
    return "group.key" + std::to_string(index);
}

// Writes the number n to every key in one group, commits, reports n, and goes on with n + 1. It
// must not return, since the forked child would then carry on running the parent's tests. Each way
// out of its own accord ends in _exit, which the test tells from the SIGKILL it sends.
[[noreturn]] void writeGroupsUntilKilled(const fs::path& file, int reports) {
    try {
        PreferencesStore store(file);
        std::array<std::string, keysPerGroup> keys;
        for (int i = 0; i < keysPerGroup; ++i)
            keys[static_cast<std::size_t>(i)] = groupKey(i);
        for (int n = 1; n < INT_MAX; ++n) {
            {
                const PreferencesStore::Group group(store);
                for (const std::string& key : keys)
                    store.setInt(key, n);
            }
            // Comes after the group's scope has closed, so a number is reported only once its
            // commit is done. The test's bounds on the stored value rest on this order.
            if (write(reports, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(2);
        }
    } catch (...) {
        _exit(3);
    }
    _exit(0);
}

// The delay starts after the awaited commits. {3, 40} waits for 40 reports and kills 3 ms later;
// {5, 0} kills about 5 ms after the fork, when the store may still be creating its file.
struct KillPoint {
    int delayMilliseconds;
    int commitsBeforeDelay;
};

class PreferencesStoreKillTest : public PreferencesStoreTest,
                                 public ::testing::WithParamInterface<KillPoint> {};

TEST_P(PreferencesStoreKillTest, KilledWriterLeavesWholeGroupsAndLosesNoReportedCommit) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        writeGroupsUntilKilled(file, ends[1]);
    }
    // While the parent held this end, drain() would never reach the end of the file, even with the
    // child dead.
    close(ends[1]);
    CommitReports reports(ends[0]);

    const bool started = reports.waitFor(GetParam().commitsBeforeDelay, 20s);
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMilliseconds));
    // The child is killed and reaped before `started` is asserted, so a writer that was too slow
    // is not left running when the test gives up.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the writer reported fewer commits than awaited";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
    // Fetches the numbers the writer sent before it died that waitFor() had not read yet. Without
    // them last() would be too low and the upper bound below would fail.
    reports.drain();

    const PreferencesStore store(file);
    EXPECT_FALSE(store.movedAside()) << "a killed writer must never leave a file that looks corrupt";
    EXPECT_TRUE(store.persistent()) << "a killed game must not leave its data folder locked: "
                                    << store.notSavedReason();
    // Any key will do as the reference, because whole groups leave the same number in all of them.
    // On an empty store they all read 0.
    const int value = store.getInt(groupKey(0));
    for (int i = 1; i < keysPerGroup; ++i)
        EXPECT_EQ(store.getInt(groupKey(i)), value) << groupKey(i);
    EXPECT_GE(value, reports.last()) << "a group reported as committed was lost";
    // The kill may fall between a commit and its report. If 57 was the last number reported, the
    // file may hold 57 or 58, but not 56 and not 59.
    EXPECT_LE(value, reports.last() + 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, PreferencesStoreKillTest,
                         ::testing::Values(KillPoint{5, 0}, KillPoint{20, 0}, KillPoint{50, 0},
                                           KillPoint{200, 0}, KillPoint{0, 1}, KillPoint{3, 40}),
                         [](const ::testing::TestParamInfo<KillPoint>& info) {
                             // The case {3, 40} is named "After40CommitsAnd3ms".
                             return "After" + std::to_string(info.param.commitsBeforeDelay) + "CommitsAnd" +
                                    std::to_string(info.param.delayMilliseconds) + "ms";
                         });

// Blocks until the other end writes a byte or closes.
bool awaitGo(int fd) {
    char byte = 0;
    ssize_t got = 0;
    do {
        got = read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    // A closed pipe reads as 0 bytes, so the waiting side can tell a go from a partner that has
    // gone.
    return got == 1;
}

bool sendGo(int fd) {
    const char byte = 'g';
    return write(fd, &byte, 1) == 1;
}

TEST_F(PreferencesStoreTest, SecondGameOnTheFolderRunsInMemoryAndLosesNoWriteOfTheFirst) {
    // The two pipes keep the games in step. The first saves 41 and reports 1; the second opens the
    // folder and makes its own changes; on a go byte the first saves 42 and reports 2; the second
    // writes once more and closes; another go byte lets the first exit.
    std::array<int, 2> reports{};
    std::array<int, 2> go{};
    ASSERT_EQ(pipe(reports.data()), 0);
    ASSERT_EQ(pipe(go.data()), 0);
    std::fflush(nullptr);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(reports[0]);
        // If the child kept its copy of the write end, awaitGo() would never notice that the
        // parent had closed the pipe.
        close(go[1]);
        int status = 0;
        try {
            PreferencesStore store(file);
            store.setInt("coins", 41);
            {
                const PreferencesStore::Group group(store);
                store.setInt("level", 3);
                store.setFloat("volume", 0.75f);
            }
            int n = 1;
            if (write(reports[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(2);
            // Goes on saving while the second game runs.
            if (!awaitGo(go[0])) _exit(3);
            store.setInt("coins", 42);
            n = 2;
            if (write(reports[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(2);
            if (!awaitGo(go[0])) _exit(3);
            // The exit status names the step that failed: 2 a report not sent, 3 no go received, 4
            // a store that no longer saves, 5 an exception.
            status = store.persistent() ? 0 : 4;
        } catch (...) {
            status = 5;
        }
        _exit(status);
    }
    close(reports[1]);
    close(go[0]);
    CommitReports saved(reports[0]);
    // Closing the pipe frees a child still waiting for a go, which then exits with 3. A byte
    // already sent stays readable after the close, so an ordinary finish is not disturbed.
    const auto finishFirst = [&] {
        close(go[1]);
        int status = 0;
        waitpid(first, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    if (!saved.waitFor(1, 20s)) {
        // Has to precede FAIL, which returns from the test and would leave the child behind.
        finishFirst();
        FAIL() << "the first game did not save";
    }

    {
        ::testing::internal::CaptureStderr();
        PreferencesStore second(file);
        // The store stays silent here and offers the explanation through notSavedReason() instead.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(second.persistent());
        EXPECT_TRUE(second.heldByAnotherGame());
        const std::string& reason = second.notSavedReason();
        EXPECT_NE(reason.find("another game (process " + std::to_string(first) + ")"), std::string::npos)
            << reason;
        EXPECT_NE(reason.find(file.parent_path().string()), std::string::npos) << reason;
        // The first game's progress is shown, and this game's changes stay its own.
        EXPECT_EQ(second.getInt("coins"), 41);
        EXPECT_EQ(second.getFloat("volume"), 0.75f);
        // Touches only this game's copy in memory. At the end "volume", which the first game does
        // not write again, is still on disk.
        second.deleteAll();
        second.setInt("coins", 5);
        {
            const PreferencesStore::Group group(second);
            second.setInt("level", 9);
        }
        EXPECT_EQ(second.getInt("coins"), 5);

        ASSERT_TRUE(sendGo(go[1]));
        // Proves that the first game can still save while the second has the folder open.
        EXPECT_TRUE(saved.waitFor(2, 20s));
        second.setInt("coins", 6);
        EXPECT_EQ(second.getInt("coins"), 6);
    }
    // Sent only after the second store is gone, so the first game holds the folder for the whole
    // life of the second.
    ASSERT_TRUE(sendGo(go[1]));
    EXPECT_EQ(finishFirst(), 0);

    const PreferencesStore store(file);
    EXPECT_TRUE(store.persistent()) << store.notSavedReason();
    // 42 is the first game's last write. The second game's 5, 6 and 9 must appear nowhere.
    EXPECT_EQ(store.getInt("coins"), 42);
    EXPECT_EQ(store.getInt("level"), 3);
    EXPECT_EQ(store.getFloat("volume"), 0.75f);
}

// Builds a database straight through SQLite, bypassing the store, so that its tables can differ
// from the store's own. `sql` may hold several statements. The smart pointer closes the connection
// when the exec fails and throws, too.
void makeDatabase(const fs::path& path, const char* sql) {
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) throw std::runtime_error("cannot create fixture");
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
}

// `make` is called with a path that does not exist yet, inside a folder that does. `makesWal`
// tells the test to look for the moved "-wal" companion as well.
struct BadFileCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool makesWal;
};

// A shared constant because one case writes these bytes and the test compares the moved companion
// with them.
const std::string junkWal = randomBytes(3000, 7);

const std::array<BadFileCase, 7> badFiles{{
    {"RandomBytes", [](const fs::path& f) { writeAll(f, randomBytes(8192, 1)); }, false},
    {"RandomBytesWithWal",
     [](const fs::path& f) {
         writeAll(f, randomBytes(8192, 2));
         writeAll(f.string() + "-wal", junkWal);
     },
     true},
    {"TruncatedStore",
     [](const fs::path& f) {
         {
             // The inner scope closes the store before the file is cut. The many keys spread the
             // data over a number of pages, so halving the file loses real content, and the group
             // saves them in one commit.
             PreferencesStore store(f);
             const PreferencesStore::Group group(store);
             for (int i = 0; i < 3000; ++i)
                 store.setInt("key" + std::to_string(i), i);
         }
         fs::resize_file(f, fs::file_size(f) / 2);
     },
     false},
    {"OtherTable",
     [](const fs::path& f) {
         // A perfectly valid database, only not one of ours. It must be set aside like a damaged
         // file, not written into.
         makeDatabase(f,
                      "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);");
     },
     false},
    // Reads fine; only the integrity check sees that the header's count of free pages is wrong.
    {"DamagedFreePageCount",
     [](const fs::path& f) {
         {
             PreferencesStore store(f);
             store.setInt("volume", 3);
         }
         std::string bytes = readAll(f);
         bytes[39] = 3; // low byte of the big-endian free page count at offset 36
         writeAll(f, bytes);
     },
     false},
    // Our table and column names, but REAL affinity would turn every stored integer into a float.
    {"PreferencesTableOfAnotherShape",
     [](const fs::path& f) {
         makeDatabase(f, "CREATE TABLE preferences(key TEXT PRIMARY KEY, value REAL) WITHOUT ROWID;"
                         "INSERT INTO preferences VALUES('volume', 1);");
     },
     false},
    {"Directory",
     [](const fs::path& f) {
         // The folder is not empty, so the test can see that it was moved with its contents.
         fs::create_directories(f);
         writeAll(f / "inside", "x");
     },
     false},
}};

class PreferencesStoreBadFileTest : public PreferencesStoreTest,
                                    public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PreferencesStoreBadFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    // The bad file has to exist before the store first runs, so the test makes the folder the
    // store would otherwise create.
    fs::create_directories(file.parent_path());
    GetParam().make(file);
    const bool wasDirectory = fs::is_directory(file);
    // Read before the store opens the file, as the standard for the moved copy. A directory has no
    // bytes of its own; for that case the file inside is looked for instead.
    const std::string original = wasDirectory ? std::string() : readAll(file);

    fs::path moved;
    {
        ::testing::internal::CaptureStderr();
        PreferencesStore store(file);
        const std::string log = ::testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store.keys().empty());
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(store.movedAside());
        moved = *store.movedAside();
        EXPECT_EQ(moved.parent_path(), file.parent_path());
        EXPECT_TRUE(
            std::regex_match(moved.filename().string(), std::regex(R"(preferences\.db\.bad-\d{8}-\d{6})")))
            << moved;
        // The log has to name both paths, so that a player can find the old file again.
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(moved.string()), std::string::npos) << log;
        // Shows that a working file took the place of the bad one; the reopened store at the end
        // must find exactly this key.
        store.setInt("after", 5);
    }

    // The evidence is kept as it was.
    if (wasDirectory) {
        EXPECT_TRUE(fs::exists(moved / "inside"));
    } else {
        EXPECT_EQ(readAll(moved), original);
    }
    if (GetParam().makesWal) {
        // SQLite pairs a write-ahead log with its database by name. Left behind, the old log would
        // sit beside the fresh file, so it has to move along under the matching new name.
        EXPECT_TRUE(readAll(moved.string() + "-wal") == junkWal) << "the -wal companion was not kept";
    }

    const PreferencesStore reopened(file);
    EXPECT_FALSE(reopened.movedAside());
    EXPECT_EQ(reopened.keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(reopened.getInt("after"), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferencesStoreBadFileTest, ::testing::ValuesIn(badFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// Formats the local time `offset` from now with the digits the store puts after ".bad-": eight for
// the day, a hyphen, six for the time of day.
std::string stampIn(std::chrono::seconds offset) {
    const std::time_t when = std::time(nullptr) + offset.count();
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

TEST_F(PreferencesStoreTest, EarlierBadFileWithTheSameTimeStampIsNotOverwritten) {
    fs::create_directories(file.parent_path());
    std::vector<fs::path> earlier;
    // The store reads the clock a little later than the test does and may already be in the next
    // second. Taking the names of three successive seconds makes a clash certain unless the run is
    // slower than that.
    for (const auto offset : {0s, 1s, 2s}) {
        earlier.push_back(file.string() + ".bad-" + stampIn(offset));
        writeAll(earlier.back(), "earlier");
    }
    writeAll(file, randomBytes(4096, 3));

    const PreferencesStore store(file);
    ASSERT_TRUE(store.movedAside());
    // The store must have picked a name different from all three, whichever second it ran in.
    EXPECT_EQ(std::find(earlier.begin(), earlier.end(), *store.movedAside()), earlier.end());
    EXPECT_EQ(readAll(*store.movedAside()), randomBytes(4096, 3));
    for (const fs::path& path : earlier)
        EXPECT_EQ(readAll(path), "earlier") << path;
}

// Every kind of call a game makes, answered within the run exactly as by a store that saves.
void expectAnswersWithinTheRun(PreferencesStore& store) {
    // Callers pass a store that cannot save and afterwards check that the disk is unchanged. In
    // memory "coins" goes from 40 to 41, is deleted with everything else, and ends as 2.
    store.setInt("coins", 40);
    store.setFloat("volume", 0.5f);
    {
        const PreferencesStore::Group group(store);
        store.setInt("coins", 41);
        store.setInt("level", 3);
    }
    store.deleteKey("level");
    // Must be accepted even with no file behind the store, and must not disturb the values.
    store.flush();
    EXPECT_EQ(store.getInt("coins"), 41);
    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_FALSE(store.hasKey("level"));
    store.deleteAll();
    EXPECT_TRUE(store.keys().empty());
    store.setInt("coins", 2);
    EXPECT_EQ(store.getInt("coins"), 2);
}

struct UnwritableFolderCase {
    const char* name;
    fs::path (*folderFor)(const fs::path& blocker);
};

// Places where writing fails even for root, who ignores permission bits.
const std::array<UnwritableFolderCase, 4> unwritableFolders{{
    {"FileInPlaceOfTheFolder", [](const fs::path& blocker) { return blocker; }},
    {"FolderUnderAFile", [](const fs::path& blocker) { return blocker / "data"; }},
    {"Proc", [](const fs::path&) { return fs::path("/proc"); }},
    {"UnderProc", [](const fs::path&) { return fs::path("/proc/stagshift-store-test"); }},
}};

class PreferencesStoreUnwritableFolderTest : public PreferencesStoreTest,
                                             public ::testing::WithParamInterface<UnwritableFolderCase> {};

TEST_P(PreferencesStoreUnwritableFolderTest, RunsInMemorySayingWhyAndTouchesNothing) {
    const fs::path blocker = folder.path() / "blocker";
    writeAll(blocker, "a file where a folder should be");
    const fs::path dataFolder = GetParam().folderFor(blocker);

    ::testing::internal::CaptureStderr();
    PreferencesStore store(dataFolder / "preferences.sqlite");
    // The game says it once; the store adds nothing of its own.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    EXPECT_FALSE(store.persistent());
    // Tells this reason for not saving from a folder held by another game, which also makes
    // persistent() false.
    EXPECT_FALSE(store.heldByAnotherGame());
    EXPECT_FALSE(store.movedAside());
    // The reason has to name the folder, since the player needs to know which place is at fault.
    EXPECT_NE(store.notSavedReason().find(dataFolder.string()), std::string::npos) << store.notSavedReason();
    expectAnswersWithinTheRun(store);

    EXPECT_EQ(readAll(blocker), "a file where a folder should be");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path());
    // The blocker is all that may remain: no data folder, database or moved file beside it.
    EXPECT_EQ(left, std::vector<fs::path>{blocker});
}

INSTANTIATE_TEST_SUITE_P(Places, PreferencesStoreUnwritableFolderTest, ::testing::ValuesIn(unwritableFolders),
                         [](const ::testing::TestParamInfo<UnwritableFolderCase>& info) {
                             return info.param.name;
                         });

TEST_F(PreferencesStoreTest, StoreThePlayerMayNotWriteIsKeptInPlaceAndItsProgressShown) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the permission bits say";
    {
        PreferencesStore store(file);
        store.setInt("coins", 12);
    }
    // Taken after the store has closed, so these are the finished bytes that every case below must
    // leave untouched.
    const std::string saved = readAll(file);
    const fs::path dataFolder = file.parent_path();

    struct Case {
        const char* name;
        fs::perms filePermissions;
        fs::perms folderPermissions;
        int coinsShown; // what the run can still read of the saved progress
    };
    // The read-only folder keeps its execute bit, without which the file inside could not be
    // reached. Its 12 coins can therefore still be shown, while the unreadable file gives 0.
    const std::vector<Case> cases = {
        {"read-only file", fs::perms::owner_read, fs::perms::owner_all, 12},
        {"unreadable file", fs::perms::none, fs::perms::owner_all, 0},
        {"read-only folder", fs::perms::owner_read | fs::perms::owner_write,
         fs::perms::owner_read | fs::perms::owner_exec, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(file, c.filePermissions);
        fs::permissions(dataFolder, c.folderPermissions);
        {
            ::testing::internal::CaptureStderr();
            PreferencesStore store(file);
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            EXPECT_FALSE(store.persistent());
            EXPECT_FALSE(store.movedAside());
            EXPECT_NE(store.notSavedReason().find(dataFolder.string()), std::string::npos)
                << store.notSavedReason();
            EXPECT_EQ(store.getInt("coins"), c.coinsShown);
            expectAnswersWithinTheRun(store);
        }
        // Rights are restored within the loop for two reasons: the next case starts from a
        // writable store, and the comparison below could not read a file without read permission.
        fs::permissions(dataFolder, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readAll(file), saved);
        // Missing rights are no damage, so nothing may have been renamed.
        for (const auto& entry : fs::directory_iterator(dataFolder))
            EXPECT_EQ(entry.path().string().find(".bad-"), std::string::npos) << entry.path();
    }
    const PreferencesStore store(file);
    EXPECT_TRUE(store.persistent());
    // The saved 12 is back, not the 2 that each run without saving ended with in memory.
    EXPECT_EQ(store.getInt("coins"), 12);
}

TEST(PreferencesStoreOpenFailure, OnlyAFileAtFaultIsMovedAside) {
    using Failure = PreferencesStore::OpenFailure;
    using Access = PreferencesStore::Access;
    // Going by the cases below, the flags stand in this order: the path exists, it is a plain
    // file, the file is readable, the file is writable, the folder is writable.
    const Access intact{true, true, true, true, true};
    const Access noFileYet{false, false, false, false, true};
    struct Case {
        const char* name;
        int code;
        Access access;
        Failure expected;
    };
    // The error code alone does not settle the verdict. SQLITE_ERROR on an intact file means bad
    // contents, but on an unreadable file only that nothing can be saved. Extended codes such as
    // SQLITE_CORRUPT_INDEX and SQLITE_BUSY_RECOVERY must be judged like the primary code they
    // contain.
    const std::vector<Case> cases = {
        {"not a database", SQLITE_NOTADB, intact, Failure::BadFile},
        {"corrupt", SQLITE_CORRUPT, intact, Failure::BadFile},
        {"corrupt, extended code", SQLITE_CORRUPT_INDEX, intact, Failure::BadFile},
        {"rejected by our own checks", SQLITE_ERROR, intact, Failure::BadFile},
        {"a folder where the file should be",
         SQLITE_CANTOPEN_ISDIR,
         {true, false, true, true, true},
         Failure::BadFile},
        {"unreadable file", SQLITE_CANTOPEN, {true, true, false, false, true}, Failure::NotSaved},
        {"unreadable file, reported as a plain error",
         SQLITE_ERROR,
         {true, true, false, true, true},
         Failure::NotSaved},
        {"read-only file", SQLITE_READONLY, {true, true, true, false, true}, Failure::NotSaved},
        {"read-only folder", SQLITE_CANTOPEN, {true, true, true, true, false}, Failure::NotSaved},
        {"read-only folder, no file yet",
         SQLITE_CANTOPEN,
         {false, false, false, false, false},
         Failure::NotSaved},
        {"read-only mount", SQLITE_READONLY_DIRECTORY, intact, Failure::NotSaved},
        {"permission", SQLITE_PERM, intact, Failure::NotSaved},
        {"cannot open, no file yet", SQLITE_CANTOPEN, noFileYet, Failure::NotSaved},
        {"busy with another program", SQLITE_BUSY, intact, Failure::NotSaved},
        {"busy recovering", SQLITE_BUSY_RECOVERY, intact, Failure::NotSaved},
        {"locked", SQLITE_LOCKED, intact, Failure::NotSaved},
        {"disk full", SQLITE_FULL, intact, Failure::NotSaved},
        {"read error of the disk", SQLITE_IOERR_READ, intact, Failure::NotSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The judgement needs only the code and the flags, not a real file, so failures that are
        // hard to bring about, such as a disk read error, can be covered here.
        EXPECT_EQ(PreferencesStore::judgeOpenFailure(c.code, c.access), c.expected);
    }
}

TEST_F(PreferencesStoreTest, RemovedFileLogsAndKeepsValuesInMemory) {
    {
        PreferencesStore store(file);
        store.setInt("lives", 1);
        // On Linux an open file can be removed while its handle goes on working. A write would
        // then vanish with the handle, so the store has to notice and log it.
        fs::remove(file);

        ::testing::internal::CaptureStderr();
        store.setInt("lives", 2);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_EQ(store.getInt("lives"), 2);

        // Groups must go on working in memory after the failed write. This one ends with the
        // block, before the store it refers to is destroyed.
        const PreferencesStore::Group group(store);
        store.setFloat("speed", 1.25f);
        EXPECT_EQ(store.getFloat("speed"), 1.25f);
    }
    // What is left at the path opens cleanly at the next start.
    const PreferencesStore reopened(file);
    EXPECT_FALSE(reopened.movedAside());
}

TEST_F(PreferencesStoreTest, FullDiskLogsKeepsValuesInMemoryAndLeavesTheLastSavedState) {
    // The child's errors go to a pipe: a log file could not grow either.
    std::array<int, 2> errors{};
    // The pipe is read only after the child has exited, so everything the child logs has to fit
    // into the pipe's buffer.
    ASSERT_EQ(pipe(errors.data()), 0);
    const int status = exitStatusOfChild([&] {
        close(errors[0]);
        // Done before the store is built, so that whatever it logs reaches the pipe.
        if (dup2(errors[1], STDERR_FILENO) < 0) return 10;
        PreferencesStore store(file);
        // Saved while the disk still takes writes; this is the state the file must keep.
        store.setInt("saved", 1);

        // No file may grow any more: from here on every write to the disk fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit counts for regular files, not for pipes, so the log still gets through. With
        // SIGXFSZ ignored, a write over the limit returns an error instead of killing the child.
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;

        store.setInt("saved", 2);
        {
            const PreferencesStore::Group group(store);
            store.setInt("group.a", 7);
            store.setInt("group.b", 8);
        }
        // Both the single write and the group must be readable in the child although neither could
        // be saved.
        const bool kept =
            store.getInt("saved") == 2 && store.getInt("group.a") == 7 && store.getInt("group.b") == 8;
        return kept ? 0 : 1;
    });
    // The parent's own copy of the write end would keep the loop below from ever seeing the end of
    // the log.
    close(errors[1]);
    std::string log;
    std::array<char, 4096> chunk{};
    for (ssize_t got = 0; (got = read(errors[0], chunk.data(), chunk.size())) > 0;)
        log.append(chunk.data(), static_cast<std::size_t>(got));
    close(errors[0]);

    ASSERT_EQ(status, 0);
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;

    const PreferencesStore store(file);
    EXPECT_FALSE(store.movedAside());
    // The failed writes must leave the earlier commit intact: 1, not 2, and neither key of the
    // group.
    EXPECT_EQ(store.getInt("saved"), 1);
    EXPECT_FALSE(store.hasKey("group.a"));
    EXPECT_FALSE(store.hasKey("group.b"));
}

// Sets or unsets environment variables for one test and puts the old values back.
class EnvironmentOverride {
  public:
    // Records the old values before the test changes anything. A variable that is not set is kept
    // as nullopt, apart from one set to an empty string.
    EnvironmentOverride() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentOverride() {
        // saved_ was filled in the order of `names`, so the index pairs each name with its old
        // value.
        for (std::size_t i = 0; i < names.size(); ++i)
            set(names[i], saved_[i]);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    // nullopt removes the variable, while an empty string sets it to empty; the tests need both.
    // Only variables listed in `names` are put back afterwards.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    static constexpr std::array<const char*, 2> names{"XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DefaultDataFolder, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to the
    // same folder under HOME.
    const std::vector<Case> cases = {
        {"absolute", "/srv/xdg-data", "/srv/xdg-data/stagshift"},
        {"unset", std::nullopt, "/home/player/.local/share/stagshift"},
        {"empty", "", "/home/player/.local/share/stagshift"},
        {"relative", "relative/data", "/home/player/.local/share/stagshift"},
    };
    // Must be a named object that lives to the end of the test, since its destructor puts the
    // environment back.
    const EnvironmentOverride restore;
    EnvironmentOverride::set("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentOverride::set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataFolder(), c.expected);
    }
}

TEST(DefaultDataFolder, FindsTheHomeFolderWithoutHome) {
    const EnvironmentOverride restore;
    EnvironmentOverride::set("XDG_DATA_HOME", std::nullopt);
    // With both variables gone the home folder has to come from elsewhere and depends on who runs
    // the test. Only an absolute path and its fixed ending can therefore be checked.
    EnvironmentOverride::set("HOME", std::nullopt);
    const fs::path folder = defaultDataFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(folder.string().ends_with("/.local/share/stagshift")) << folder;
}

} // namespace
} // namespace platform
