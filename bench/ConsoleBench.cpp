// The console reading long expressions: a chain of steps costs its length, so a line at the length limit
// answers at once whether it resolves or not.
#include "support/TempFolder.h"

#include "app/Console.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct ConsoleRig {
    testing_support::TempFolder content{"stagshift-bench-console"}, data{"stagshift-bench-console-data"};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<app::Console> console;
    ConsoleRig() {
        testing_support::writeFile(content.path() / "scenes" / "Splash.json",
                                   R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
        platform::EngineOptions options;
        options.headless = true;
        options.contentDir = content.path();
        options.dataDir = data.path();
        app::addStandardServices(options);
        engine = std::make_unique<platform::Engine>(options);
        engine->loadSceneNow("Splash");
        console = std::make_unique<app::Console>(*engine, 1.0 / 60.0);
    }
};

std::string lineOf(const std::string& start, const std::string& piece, std::size_t bytes) {
    std::string line = start;
    while (line.size() + piece.size() < bytes)
        line += piece;
    return line;
}

// A chain that resolves at every step: up to the parent and down again.
void BM_ConsoleResolvingChain(benchmark::State& state) {
    ConsoleRig rig;
    const std::string line = lineOf("get /A/B", ".parent.child[0]", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.console->execute(line));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ConsoleResolvingChain)
    ->Arg(1 << 10)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMicrosecond);

// A path of dotted names that names nothing: once cost a look-up per dot.
void BM_ConsoleUnknownDottedPath(benchmark::State& state) {
    ConsoleRig rig;
    const std::string line = lineOf("get /", "a.", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.console->execute(line));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ConsoleUnknownDottedPath)
    ->Arg(1 << 10)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMicrosecond);

} // namespace
