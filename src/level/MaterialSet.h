#pragma once
// One renderer's worth of materials: an entry of the per-robot and per-skin material tables.
#include "platform/render/Material.h"

#include <vector>

struct MaterialSet {
    std::vector<platform::Material> materials;
};
