// What the canvas costs per frame: laying out a large menu, routing a touch through it (a miss walks
// every widget), and laying out a wrapped paragraph.
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TouchRouting.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Generates a menu scene of a chosen size, loads it into an engine and times the layout and touch
// lookup over its canvas; the paragraph benchmark needs no engine and calls the text layout
// directly. The UI functions are free functions that are not handed the engine, so the menu has to
// stay alive for as long as they are being timed. No engine frames run here, which keeps the other
// per-frame work out of the figures.
struct UiBenchFolder : testing_support::TempFolder {
    UiBenchFolder() : TempFolder("stagshift-ui-bench") {}
};

// Panels of ten buttons, each with a label: `panels` * 21 + 1 objects on the canvas.
std::string menuScene(int panels) {
    std::string children;
    for (int p = 0; p < panels; ++p) {
        std::string buttons;
        for (int b = 0; b < 10; ++b) {
            if (b) buttons += ",";
            // Buttons are 50 high at a pitch of 60, leaving gaps of 10: the first starts at 10 and
            // the tenth at 550, ending at 600.
            buttons += R"({"name": "B)" + std::to_string(b) + R"(", "components": [
              {"type": "RectPlacement", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "position": [10, )" + std::to_string(10 + b * 60) + R"(], "size": [200, 50]}},
              {"type": "Image", "fields": {"sprite": "rounded"}}, {"type": "Button"}],
              "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "Button"}}]}]})";
        }
        if (p) children += ",";
        // Each panel is 220 wide but starts only 10 after the one before, so they overlap heavily;
        // the fiftieth spans 490 to 710. The anchors stretch it over the canvas height, hence the
        // 0 in its size.
        children += R"({"name": "P)" + std::to_string(p) + R"(", "components": [{"type": "RectPlacement", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0], "position": [)" +
                    std::to_string(p * 10) + R"(, 0], "size": [220, 0]}}], "children": [)" + buttons + "]}";
    }
    return R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [)" + children + "]}]}";
}

class MenuEngine {
public:
    explicit MenuEngine(int panels) {
        platform::log::setVerbose(false);
        fs::create_directories(folder_.path() / "scenes");
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the engine loads it. The stream would not create the missing folder
        // itself.
        std::ofstream(folder_.path() / "scenes" / "Menu.json") << menuScene(panels);
        platform::EngineOptions options;
        options.contentDir = folder_.path();
        options.dataDir = folder_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Menu");
    }

private:
    // Declared before the engine so that it is destroyed after it; the engine uses this one folder
    // for both content and data.
    UiBenchFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};

void BM_LayoutCanvas(benchmark::State& state) {
    MenuEngine menu(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::ui::layoutCanvases({1920, 1080}));
    // 1, 10 and 50 panels give 22, 211 and 1051 objects.
    state.counters["objects"] = static_cast<double>(state.range(0) * 21 + 1);
}
BENCHMARK(BM_LayoutCanvas)->Arg(1)->Arg(10)->Arg(50);

void BM_TouchMissingEveryWidget(benchmark::State& state) {
    MenuEngine menu(static_cast<int>(state.range(0)));
    // x = 1900 lies far to the right of the last panel's edge at 710, so no button can end the
    // search early.
    for (auto _ : state) benchmark::DoNotOptimize(platform::ui::widgetAt({1900, 1070}));
}
BENCHMARK(BM_TouchMissingEveryWidget)->Arg(10)->Arg(50);

void BM_LayoutWrappedParagraph(benchmark::State& state) {
    const std::string text = "Destroy the scorpion boss and the drones that guard the harbour before the timer runs "
                             "out, then reach the marked point to free the caged animals waiting there.";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ui::layoutText(text, 28, {{0, 0}, {500, 300}}, {}, true));
}
BENCHMARK(BM_LayoutWrappedParagraph);

} // namespace
