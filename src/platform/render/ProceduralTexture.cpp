/*
 * Turns a pattern name into a kind, and a kind into grey pixels. texturePixels() samples level()
 * at each pixel's centre, with u and v between 0 and 1; noise blends values hashed at lattice
 * points that wrap round. No state is kept, so the same kind and size give the same pixels.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
struct Named {
    const char* name;
    TextureKind kind;
};
constexpr Named textures[] = {{"checker", TextureKind::Checker},
                              {"stripes", TextureKind::Stripes},
                              {"noise", TextureKind::Noise},
                              {"tracks", TextureKind::Tracks},
                              {"bands", TextureKind::Bands}};

// A repeatable lattice hash, so the noise tiles at the lattice period.
float lattice(int x, int y, int period) {
    // % keeps the sign of a negative number, so the period is added and the remainder taken again:
    // with period 8, -1 gives 7 and 8 gives 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float smoothNoise(float u, float v, int period) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // These weights have zero slope at the lattice points, which avoids creases between cells;
    // 0.25 becomes 0.15625. In the last cell x0 + 1 equals the period and wraps to 0, so opposite
    // edges of the picture meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0, period), b = lattice(x0 + 1, y0, period);
    const float c = lattice(x0, y0 + 1, period), d = lattice(x0 + 1, y0 + 1, period);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float level(TextureKind kind, float u, float v) {
    switch (kind) {
    case TextureKind::None:
        return 1.0f;
    case TextureKind::Checker:
        // Eight cells each way, an even number, so the pattern carries on across the tile's edge.
        return ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2) ? 0.55f : 1.0f;
    case TextureKind::Stripes:
        return (static_cast<int>(u * 8) % 2) ? 0.55f : 1.0f;
    case TextureKind::Noise:
        // The two weights add up to 1, which keeps the result within 0.6 to 1.0.
        return 0.6f + 0.4f * (0.65f * smoothNoise(u, v, 8) + 0.35f * smoothNoise(u, v, 16));
    case TextureKind::Bands:
        // White paint over asphalt: on a white marking the dark bands come out the road's own grey, so one
        // box draws a dashed line or a zebra crossing.
        return (static_cast<int>(u * 8) % 2) ? 0.24f : 1.0f;
    case TextureKind::Tracks: {
        // Treads across the direction of travel (u), darker rims along both edges.
        const float tread = std::fmod(u * 8, 1.0f) < 0.6f ? 0.8f : 0.3f;
        const float rim = (v < 0.12f || v > 0.88f) ? 0.6f : 1.0f;
        return tread * rim;
    }
    }
    return 1.0f;
}
} // namespace

std::optional<TextureKind> textureNamed(std::string_view name) {
    // None has no entry in the table, so textureNameList() does not offer it.
    if (name.empty()) return TextureKind::None;
    for (const Named& t : textures)
        if (name == t.name) return t.kind;
    return std::nullopt;
}

std::string textureNameList() {
    std::string out;
    for (const Named& t : textures)
        out += (out.empty() ? "" : ", ") + std::string(t.name);
    return out;
}

std::vector<std::uint8_t> texturePixels(TextureKind kind, int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at centres keeps u below 1, so the patterns see cells 0 to 7 only; with
            // size 64 each cell is 8 pixels wide.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Adding 0.5 rounds to the nearest step: 0.55 becomes 140.75 and is stored as 140.
            const auto grey =
                static_cast<std::uint8_t>(std::clamp(level(kind, u, v), 0.0f, 1.0f) * 255.0f + 0.5f);
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                    static_cast<std::size_t>(x)) *
                                   4];
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    return out;
}

} // namespace platform
