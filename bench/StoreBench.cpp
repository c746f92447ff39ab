// What a grouped save of fourteen preferences costs next to the floor for a durable write: the same
// bytes written to a plain file and fsynced. Both wait on the disk, so on a shared machine compare them
// interleaved, as medians:
//   stagshift_bench --benchmark_filter='GroupedWrite|PlainWrite' --benchmark_enable_random_interleaving=true
//                   --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include "platform/store/PreferencesStore.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct BenchFolder : testing_support::TempFolder {
    BenchFolder() : TempFolder("stagshift-store-bench") {}
};

constexpr int keysPerGroup = 14;

std::array<std::string, keysPerGroup> benchKeys() {
    std::array<std::string, keysPerGroup> keys;
    for (int i = 0; i < keysPerGroup; ++i)
        keys[static_cast<std::size_t>(i)] = "settings.key" + std::to_string(i);
    return keys;
}

void BM_GroupedWriteFourteenKeys(benchmark::State& state) {
    const BenchFolder folder;
    platform::PreferencesStore store(folder.path() / "preferences.db");
    const auto keys = benchKeys();
    int n = 0;
    for (auto _ : state) {
        const platform::PreferencesStore::Group group(store);
        for (const std::string& key : keys)
            store.setInt(key, ++n);
    }
    state.SetItemsProcessed(state.iterations() * keysPerGroup);
}
BENCHMARK(BM_GroupedWriteFourteenKeys)->UseRealTime();

void BM_PlainWriteAndFsync(benchmark::State& state) {
    const BenchFolder folder;
    const fs::path file = folder.path() / "preferences.txt";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const auto keys = benchKeys();
    std::string text;
    int n = 0;
    for (auto _ : state) {
        text.clear();
        for (const std::string& key : keys)
            text += key + '=' + std::to_string(++n) + '\n';
        if (pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) || fsync(fd) != 0) {
            state.SkipWithError("write or fsync failed");
            break;
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * keysPerGroup);
}
BENCHMARK(BM_PlainWriteAndFsync)->UseRealTime();

} // namespace
