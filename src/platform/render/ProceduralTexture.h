#pragma once
// The built-in surface patterns: grey-level pictures that tile seamlessly and are multiplied by a
// material's colour. They are made in code, so the game ships no image files for its surfaces.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextureKind { None, Checker, Stripes, Noise, Tracks, Bands };
inline constexpr int textureKindCount = 6;

// "" is None; an unknown name is nullopt.
std::optional<TextureKind> textureNamed(std::string_view name);
// "checker, stripes, noise, tracks, bands": for messages.
std::string textureNameList();

// size x size RGBA pixels, rows from v = 0 upward. Opaque; None is plain white.
std::vector<std::uint8_t> texturePixels(TextureKind kind, int size);

} // namespace platform
