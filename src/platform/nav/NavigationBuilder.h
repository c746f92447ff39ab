#pragma once
// Builds the navigation mesh's tiles from the gathered geometry (internal to platform/nav). The result is
// plain bytes, so it can be cached on disk and loaded again without building.
#include "platform/nav/NavigationGeometry.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace platform {

struct NavigationTile {
    int x = 0, z = 0;
    std::vector<unsigned char> data; // a finished tile of the mesh library's own format
};

struct BuiltNavigation {
    glm::vec3 origin{0.0f};
    float tileWidth = 0; // world units along x and along z
    int maxTiles = 0;
    int maxPolygons = 0; // per tile
    std::vector<NavigationTile> tiles;
    std::vector<std::string> problems; // tiles that could not be built, and why
};

// Tiles are built on several threads; the result does not depend on how many.
BuiltNavigation buildNavigation(const NavigationGeometry& geometry);

} // namespace platform
