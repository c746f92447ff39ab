#pragma once
// What a navigation mesh is built from: the shown scene's walkable boxes and obstacle boxes in world
// space, and the build settings. Its key changes whenever anything that shapes the mesh does.
#include "platform/nav/NavigationSettings.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

struct NavigationGeometry {
    NavigationBuildSettings settings;
    std::vector<glm::mat4> surfaces;  // each carries the unit cube onto a walkable box
    std::vector<glm::mat4> obstacles; // each carries the unit cube onto a box carved out

    bool empty() const { return surfaces.empty(); }
    std::uint64_t key() const;
};

// Shown objects with enabled components only, in scene order.
NavigationGeometry gatherNavigationGeometry(const std::vector<SceneObject*>& roots);

// 64-bit FNV-1a, continued from `hash`.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull);

} // namespace platform
