#include "platform/render/OverlayPainter.h"

#include "platform/render/OverlayPainters.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// Painters are owned by whoever added them (the canvas, the ad panel) and take themselves out before they
// go, so the list holds no ownership.
std::vector<OverlayPainter*>& painters() {
    static std::vector<OverlayPainter*> list;
    return list;
}
} // namespace

void addOverlayPainter(OverlayPainter& painter) {
    auto& list = painters();
    if (std::find(list.begin(), list.end(), &painter) != list.end()) return;
    // After every painter of a lower or equal order: equal orders keep the order they were added in.
    const auto at = std::upper_bound(list.begin(), list.end(), painter.order(),
                                     [](int order, const OverlayPainter* p) { return order < p->order(); });
    list.insert(at, &painter);
}

void removeOverlayPainter(OverlayPainter& painter) {
    std::erase(painters(), &painter);
}

std::size_t overlayPainterCount() {
    return painters().size();
}

void paintOverlays(int widthPixels, int heightPixels) {
    const std::vector<OverlayPainter*> pass = painters();
    for (OverlayPainter* painter : pass) {
        const auto& now = painters();
        if (std::find(now.begin(), now.end(), painter) == now.end()) continue;
        painter->paint(widthPixels, heightPixels);
    }
}

} // namespace platform
