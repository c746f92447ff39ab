/*
 * Sorts item indices so that equal mesh, pattern and coarseness lie side by side, then cuts that
 * order into runs. The order holds each item once and the runs cover it without gaps. The vectors
 * in `out` are refilled, so a caller that keeps it reuses their memory.
 */
#include "platform/render/DrawBatches.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {
bool drawnCoarse(const DrawItem& item, float pixelsPerUnit) {
    if (!hasCoarseForm(item.mesh) || pixelsPerUnit <= 0) return false;
    const float scale =
        std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                  glm::length(glm::vec3(item.world[2]))});
    const float radius = primitiveBoundingRadius(item.mesh) * scale;
    // Compares radius * pixelsPerUnit / distance with the limit, without dividing. Radius 0.5 at
    // 600 pixels per unit gives 300: coarse at distance 25 (limit 350), full at 20 (limit 280).
    return radius * pixelsPerUnit < coarseBelowPixels * std::max(item.distance, 1e-3f);
}
} // namespace

void buildDrawBatches(const std::vector<DrawItem>& items, bool keepOrder, bool batching, DrawBatches& out,
                      float pixelsPerUnit) {
    out.order.resize(items.size());
    std::iota(out.order.begin(), out.order.end(), 0u);
    out.runs.clear();
    out.coarse.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        out.coarse[i] = drawnCoarse(items[i], pixelsPerUnit);
    // Packs the three grouping values into one number: mesh 2, pattern 3, coarse gives 256 + 6 + 1
    // = 263. Patterns must stay below 64 or they would spill into the mesh part.
    auto key = [&](std::uint32_t i) {
        return static_cast<std::uint32_t>(items[i].mesh) * 128u +
               static_cast<std::uint32_t>(items[i].texture) * 2u + (out.coarse[i] ? 1u : 0u);
    };
    // Near to far within a run: what is drawn first hides what is behind it from the pixel shader.
    if (batching && !keepOrder)
        std::sort(out.order.begin(), out.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const std::uint32_t ka = key(a), kb = key(b);
            if (ka != kb) return ka < kb;
            if (items[a].distance != items[b].distance) return items[a].distance < items[b].distance;
            // The index settles ties, so equal items keep one order from frame to frame; std::sort
            // alone does not promise that.
            return a < b;
        });
    for (std::uint32_t i = 0; i < out.order.size(); ++i) {
        const DrawItem& item = items[out.order[i]];
        const bool coarse = out.coarse[out.order[i]];
        if (batching && !out.runs.empty()) {
            DrawRun& last = out.runs.back();
            // Only the latest run can grow, which is why unsorted items join just with matching
            // neighbours.
            if (last.mesh == item.mesh && last.texture == item.texture && last.coarse == coarse) {
                ++last.count;
                continue;
            }
        }
        out.runs.push_back({item.mesh, item.texture, coarse, i, 1});
    }
}

} // namespace platform
