#pragma once
// How a surface looks: a colour, optionally multiplied by one of the built-in patterns, whose placement on
// the surface can be shifted and repeated (scrolling tank tracks move mainTextureOffset). Renderers hold
// their materials by value, so changing one renderer's material never changes another's.
#include "platform/core/Value.h"

#include <glm/vec2.hpp>

#include <string>

namespace platform {

struct Material {
    std::string name; // for people reading a material set in content or the console
    Color color{1, 1, 1, 1};
    std::string texture; // "" (plain), or a pattern name: see ProceduralTexture.h
    glm::vec2 mainTextureOffset{0.0f, 0.0f};
    glm::vec2 mainTextureScale{1.0f, 1.0f};
};

} // namespace platform
