// Linked with the core alone: it builds and runs with nothing but the standard library, nlohmann-json and
// glm, so the core depends on nothing above it.
#include "platform/core/Engine.h"

#include <cstdio>
#include <filesystem>

int main() {
    platform::EngineOptions options;
    options.contentDir = std::filesystem::temp_directory_path() / "stagshift-core-alone-no-content";
    options.dataDir = options.contentDir;
    platform::Engine engine(options);
    engine.createObject("Alone");
    engine.frame(1.0 / 60.0);
    if (engine.clock().frame() != 1 || !engine.findPath("/Alone")) {
        std::puts("the core alone did not run a frame");
        return 1;
    }
    return 0;
}
