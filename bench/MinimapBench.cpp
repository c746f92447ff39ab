// What the minimap costs per frame with 200 markers around the player: its layout (which markers show and
// where on the disc) and the pictures the canvas painter draws from it. The GL upload is the canvas's own.
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapController.h"
#include "platform/ui/CanvasDrawing.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct MinimapBenchFolder : testing_support::TempFolder {
    MinimapBenchFolder() : TempFolder("stagshift-minimap-bench") {}
};

// `markers` marked objects on a spiral out to twice the range, so half of them fall beyond it (every other
// one of those pinned to the rim, the rest left off).
std::string fieldScene(int markers) {
    std::string objects = R"({"name": "Robot", "rotation": [0, 30, 0]})";
    for (int i = 0; i < markers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(markers);
        const float distance = 120.0f * t, angle = 0.7f * static_cast<float>(i);
        objects += R"(, {"name": "M)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(distance * std::cos(angle)) + ", 0, " +
                   std::to_string(distance * std::sin(angle)) +
                   R"(], "components": [{"type": "MinimapMarker", "fields": {"pinToRim": )" +
                   (i % 2 ? "true" : "false") + "}}]}";
    }
    return R"({"objects": [)" + objects +
           R"(, {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Map", "components": [{"type": "MinimapController", "fields": {"player": "/Robot", "range": 60,
        "rotateWithPlayer": true}}]}]}]})";
}

class Field {
  public:
    explicit Field(int markers) {
        platform::log::setVerbose(false);
        fs::create_directories(folder_.path() / "scenes");
        std::ofstream(folder_.path() / "scenes" / "Field.json") << fieldScene(markers);
        platform::EngineOptions options;
        options.contentDir = folder_.path();
        options.dataDir = folder_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Field");
        engine_->frame(1.0 / 60.0);
    }
    const platform::MinimapController& map() const {
        return *engine_->findPath("/UI/Map")->getComponent<platform::MinimapController>();
    }

  private:
    MinimapBenchFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};

void BM_MinimapLayout(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const platform::MinimapController& map = field.map();
    platform::MinimapLayout layout;
    for (auto _ : state) {
        map.layout(layout);
        benchmark::DoNotOptimize(layout.markers.data());
    }
    state.counters["shown"] = static_cast<double>(layout.markers.size());
}
BENCHMARK(BM_MinimapLayout)->Arg(200);

// What the painter asks for each frame in a window.
void BM_MinimapPictures(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const platform::MinimapController& map = field.map();
    std::vector<platform::ui::CanvasPicture> pictures;
    for (auto _ : state) {
        pictures.clear();
        map.pictures({{1036, 24}, {1256, 244}}, glm::vec2(1.5f), pictures);
        benchmark::DoNotOptimize(pictures.data());
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_MinimapPictures)->Arg(200);

} // namespace
