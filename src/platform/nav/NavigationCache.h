#pragma once
// Built navigation meshes kept on disk under the data folder (the content folder may be read-only), named
// by the scene and the key of the geometry they were built from; a scene keeps its four most recent.
#include "platform/nav/NavigationBuilder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class NavigationCache {
  public:
    explicit NavigationCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path fileFor(const std::string& scene, std::uint64_t key) const;
    // None when there is no file for this key, or it is damaged or from another build.
    std::optional<BuiltNavigation> load(const std::string& scene, std::uint64_t key) const;
    // Empty on success, else what went wrong.
    std::string save(const std::string& scene, std::uint64_t key, const BuiltNavigation& built) const;

  private:
    std::filesystem::path folder_;
};

} // namespace platform
