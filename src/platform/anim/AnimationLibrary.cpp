/*
 * Registers the library as an engine service during static initialisation and loads controller
 * definitions on demand. A request returns the definition already held under that name, or else
 * checks the name, finds, reads and parses the file, and keeps the result for later callers.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"

#include <filesystem>

namespace platform {

[[maybe_unused]] static const bool registered =
    registerService(40, [](Engine& e) { return std::make_unique<AnimationLibrary>(e); });

std::shared_ptr<const AnimationControllerDefinition> AnimationLibrary::controller(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const std::string fileLabel = label(name);
    if (!isSafeContentName(name, true)) throw ContentError(fileLabel + ": not a usable controller name");
    const auto file = engine_.content().root() / "animations" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentError(fileLabel + ": no such controller file");
    auto definition = std::make_shared<const AnimationControllerDefinition>(
        AnimationControllerDefinition::parse(engine_.content().readJson(file, fileLabel), fileLabel));
    // Reached only after a successful parse, so a name that failed is tried again on the next
    // call.
    loaded_.emplace(name, definition);
    return definition;
}

} // namespace platform
