#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {
std::uint32_t key(const DrawItem& item) {
    return static_cast<std::uint32_t>(item.mesh) * 64u + static_cast<std::uint32_t>(item.texture);
}
} // namespace

void buildDrawBatches(const std::vector<DrawItem>& items, bool keepOrder, bool batching, DrawBatches& out) {
    out.order.resize(items.size());
    std::iota(out.order.begin(), out.order.end(), 0u);
    out.runs.clear();
    // Near to far within a run: what is drawn first hides what is behind it from the pixel shader.
    if (batching && !keepOrder)
        std::sort(out.order.begin(), out.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const std::uint32_t ka = key(items[a]), kb = key(items[b]);
            if (ka != kb) return ka < kb;
            if (items[a].distance != items[b].distance) return items[a].distance < items[b].distance;
            return a < b;
        });
    for (std::uint32_t i = 0; i < out.order.size(); ++i) {
        const DrawItem& item = items[out.order[i]];
        if (batching && !out.runs.empty()) {
            DrawRun& last = out.runs.back();
            if (last.mesh == item.mesh && last.texture == item.texture) {
                ++last.count;
                continue;
            }
        }
        out.runs.push_back({item.mesh, item.texture, i, 1});
    }
}

} // namespace platform
