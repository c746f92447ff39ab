#pragma once
// Sprites are simple pictures described in content/sprites/NAME.json and rasterised once into a texture.
//
//   {"size": [128, 128], "slice": 40, "shapes": [
//     {"shape": "circle", "center": [0.5, 0.5], "radius": 0.5, "color": "#F5B800"},
//     {"shape": "star", "center": [0.5, 0.5], "radius": 0.3, "innerRadius": 0.13, "tips": 5}]}
//
// `size` is the texture in pixels (128 x 128 by default). `slice`, when above 0, keeps that many texture
// pixels at each edge from stretching (corners stay one canvas unit per texture pixel), so one rounded
// rectangle serves buttons of every shape. Shapes are painted in order, each over the ones before, with
// smooth edges. Positions are fractions of the texture, (0, 0) its top-left and (1, 1) its bottom-right
// corner; lengths (radius, innerRadius, thickness) are fractions of its shorter side. The shapes:
//   rectangle {min, max}        rounded {min, max, radius}     circle {center, radius}
//   ring {center, radius, thickness}                            polygon {points: [[x, y], ...]}
//   triangle {points: three}    star {center, radius, innerRadius, tips, rotation (degrees)}
// Every shape has a `color` ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; white when left out); the Image's
// colour tints the whole sprite.
#include "platform/core/Value.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A sprite texture is at most this many pixels on a side; a star has at most this many tips.
inline constexpr int maxSpriteSize = 2048;
inline constexpr int maxStarTips = 64;

struct SpriteShape {
    enum class Kind { Rectangle, Rounded, Circle, Ring, Polygon };
    Kind kind = Kind::Rectangle;
    glm::vec2 min{0.0f}, max{1.0f};
    glm::vec2 center{0.5f};
    float radius = 0.5f;
    float thickness = 0.1f;
    std::vector<glm::vec2> points; // stars become polygons
    Color color{1, 1, 1, 1};
};

struct SpriteDescription {
    glm::ivec2 size{128, 128};
    int slice = 0;
    std::vector<SpriteShape> shapes;
};

// Throws ContentError naming `label` (the file), the shape and the field when the text is not a sprite.
SpriteDescription parseSprite(std::string_view json, const std::string& label);

struct SpritePixels {
    glm::ivec2 size{0};
    std::vector<unsigned char> rgba; // premultiplied by alpha, rows top to bottom
    // Premultiplied colour of the pixel at (x, y), each channel 0..1.
    Color at(int x, int y) const;
};
SpritePixels rasterizeSprite(const SpriteDescription& sprite);

// Every mistake in the sprite files of a folder, one message each (for checking content up front).
std::vector<std::string> checkSpriteFolder(const std::filesystem::path& folder);

// The sprites of one content folder, each read once when first asked for.
class SpriteLibrary {
  public:
    explicit SpriteLibrary(std::filesystem::path folder);
    // nullptr for a sprite that is missing or broken; that is logged once per name.
    const SpriteDescription* find(const std::string& name);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<SpriteDescription>, std::less<>> loaded_;
};

} // namespace platform::ui
