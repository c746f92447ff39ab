#pragma once
// The engine a benchmark measures: headless, with the standard services, over a fresh content folder that
// holds an empty scene "Empty" and whatever files of the game's own content folder the benchmark names
// (its input map, a clip). The engine goes before its folders.
#include "support/TempFolder.h"

#include "app/StandardServices.h"
#include "platform/core/Engine.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace bench_support {

class BenchEngine {
  public:
    explicit BenchEngine(std::initializer_list<std::string> gameContent = {}, bool loadEmpty = false) {
        testing_support::writeFile(content_.path() / "scenes" / "Empty.json", R"({"objects": []})");
        const std::filesystem::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        for (const std::string& file : gameContent) {
            std::filesystem::create_directories((content_.path() / file).parent_path());
            std::filesystem::copy_file(source / file, content_.path() / file);
        }
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.seed = 1;
        options.headless = true;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        if (loadEmpty) engine_->loadSceneNow("Empty");
    }
    platform::Engine& operator*() { return *engine_; }
    platform::Engine* operator->() { return engine_.get(); }
    const std::filesystem::path& contentDir() const { return content_.path(); }

  private:
    testing_support::TempFolder content_{"stagshift-bench"}, data_{"stagshift-bench-data"};
    std::unique_ptr<platform::Engine> engine_;
};

// A headless engine over the game's own content folder (its real scenes), with the standard services and
// seed 1, keeping its progress in `dataDir`.
inline std::unique_ptr<platform::Engine> gameEngine(const std::filesystem::path& dataDir) {
    platform::EngineOptions options;
    options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
    options.dataDir = dataDir;
    options.headless = true;
    options.seed = 1;
    app::addStandardServices(options);
    return std::make_unique<platform::Engine>(options);
}

} // namespace bench_support
