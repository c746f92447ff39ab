/*
 * Walks each shown canvas from its root downwards and turns anchors, offsets and scales into
 * rectangles in window pixels. A child is placed from its parent's finished rectangle and unit
 * alone, so the full layout and the lookup of a single object use the same steps and agree. The
 * screen size lives in the canvas system; without one, the reference size is returned and setting
 * a size does nothing.
 */
#include "platform/ui/CanvasLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectPlacement.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr glm::vec2 referenceScreen{1280.0f, 720.0f};

// An inactive child is left out together with everything under it.
void collect(const LaidOutWidget& node, std::vector<LaidOutWidget>& out) {
    out.push_back(node);
    const SceneObject& object = *node.object;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.child(i);
        if (child->activeInHierarchy()) collect(placeChild(node, *child), out);
    }
}
} // namespace

// Without a RectPlacement the child fills its parent: the anchors span 0 to 1 and nothing is added
// to the size.
LaidOutWidget placeChild(const LaidOutWidget& parent, const SceneObject& child) {
    const RectPlacement* placement = child.getComponent<RectPlacement>();
    const glm::vec2 anchorMin = placement ? placement->anchorMin : glm::vec2(0.0f);
    const glm::vec2 anchorMax = placement ? placement->anchorMax : glm::vec2(1.0f);
    const glm::vec2 pivot = placement ? placement->pivot : glm::vec2(0.5f);
    const glm::vec2 offset = placement ? placement->position : glm::vec2(0.0f);
    const glm::vec2 extra = placement ? placement->size : glm::vec2(0.0f);

    const glm::vec2 parentSize = parent.rect.size();
    const glm::vec2 spanMin = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 spanMax = parent.rect.min + anchorMax * parentSize;
    // In a parent 1000 pixels wide with unit 2, anchors at 0.5, size 100 and pivot 0.5 give a span
    // of 0, a width of 200 and a pivot point at 500, so the child runs from 400 to 600.
    const glm::vec2 size = (spanMax - spanMin) + extra * parent.unit;
    const glm::vec2 own = glm::vec2(child.localPosition());
    const glm::vec2 pivotPoint = spanMin + (spanMax - spanMin) * pivot + (offset + own) * parent.unit;
    const glm::vec2 scale = glm::vec2(child.localScale());
    const glm::vec2 a = pivotPoint - pivot * size * scale;
    const glm::vec2 b = a + size * scale;

    LaidOutWidget out;
    out.object = &child;
    // A negative scale puts `b` before `a`; sorting the corners keeps min below max, and the
    // absolute scale keeps the unit from turning negative.
    out.rect = {glm::min(a, b), glm::max(a, b)};
    out.unit = parent.unit * glm::abs(scale);
    out.canvas = parent.canvas;
    return out;
}

LaidOutWidget placeCanvasRoot(const SceneObject& root, const Canvas& canvas, glm::vec2 screenPixels) {
    LaidOutWidget out;
    out.object = &root;
    out.rect = {glm::vec2(0.0f), screenPixels};
    out.unit = glm::vec2(canvas.scaleFor(screenPixels));
    out.canvas = &canvas;
    return out;
}

std::vector<LaidOutWidget> layoutCanvases(glm::vec2 screenPixels) {
    std::vector<LaidOutWidget> out;
    if (!Engine::running()) return out;
    std::vector<std::pair<SceneObject*, const Canvas*>> canvases;
    for (SceneObject* root : Engine::current().roots()) {
        if (!root->activeInHierarchy() || root->isDestroyed()) continue;
        const Canvas* canvas = root->getComponent<Canvas>();
        if (canvas && canvas->activeAndEnabled()) canvases.emplace_back(root, canvas);
    }
    // The sort must be stable so that canvases of equal order stay in scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortOrder < b.second->sortOrder; });
    for (const auto& [root, canvas] : canvases)
        collect(placeCanvasRoot(*root, *canvas, screenPixels), out);
    return out;
}

std::optional<Rect> screenRect(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    const Canvas* canvas = chain.back()->getComponent<Canvas>();
    if (!canvas) return std::nullopt;
    LaidOutWidget node = placeCanvasRoot(*chain.back(), *canvas, screenSize());
    // The root, last in the chain, is already placed; this counts down to the object itself at
    // index 0 and does nothing when the object is the root.
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        node = placeChild(node, *chain[i]);
    return node.rect;
}

glm::vec2 screenSize() {
    const CanvasSystem* system = CanvasSystem::current();
    return system ? system->screenSize() : referenceScreen;
}

void setScreenSize(glm::vec2 pixels) {
    if (CanvasSystem* system = CanvasSystem::current()) system->setScreenSize(pixels);
}

glm::vec2 referenceToPixels(glm::vec2 referencePoint) {
    // Each axis scales on its own: on a 1920 x 1440 screen (320, 180) becomes (480, 360).
    return referencePoint / referenceScreen * screenSize();
}

} // namespace platform::ui
