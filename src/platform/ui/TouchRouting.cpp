/*
 * Decides which widget a touch belongs to and follows the touch from press to lift. down finds the
 * widget with hitAt and stores its Button or Slider under the touch id, move drags or tracks it,
 * and up removes the entry and may tap the button. The free functions pass window pixels to the
 * router of the current CanvasSystem; without one, no touch is taken. Handlers are looked up again
 * at each use, because a widget can be hidden or destroyed while a finger is on it.
 */
#include "platform/ui/TouchRouting.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace platform::ui {

namespace {
// tapAt's touch: far from the ids fingers and the mouse get.
constexpr int tapTouchId = -1000;

// One enabled component that takes touches is enough; an Image that does not take them leaves the
// decision to the others.
bool takesTouches(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->activeAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            if (image->takesTouches) return true;
        } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get())) {
            return true;
        }
    }
    return false;
}

// A disabled Button or Slider is passed over and the search goes on upwards. On one object a
// Button wins over a Slider.
Component* handlerOf(const SceneObject& widget) {
    for (const SceneObject* o = &widget; o; o = o->parent()) {
        if (auto* button = o->getComponent<Button>(); button && button->activeAndEnabled()) return button;
        if (auto* slider = o->getComponent<Slider>(); slider && slider->activeAndEnabled()) return slider;
    }
    return nullptr;
}
} // namespace

TouchHit TouchRouter::hitAt(glm::vec2 pixels) const {
    const std::vector<LaidOutWidget> widgets = layoutCanvases(screenSize());
    // Walks from the last widget laid out to the first, so that what lies on top is met first.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if (!it->rect.contains(pixels) || !takesTouches(*it->object)) continue;
        return {ObjectRef(it->object), ComponentRef(handlerOf(*it->object))};
    }
    return {};
}

bool TouchRouter::down(int touchId, glm::vec2 pixels) {
    cancel(touchId); // a touch id that begins again lets go of what it held
    const TouchHit hit = hitAt(pixels);
    // From here on the touch counts as taken, even when there is no handler or it is not
    // interactable; such a touch gets no entry, so its later move and up do nothing.
    if (!hit.widget) return false;
    Component* handler = hit.handler.get();
    if (auto* button = dynamic_cast<Button*>(handler)) {
        if (button->interactable) pointers_[touchId] = {hit.handler, true};
    } else if (auto* slider = dynamic_cast<Slider*>(handler)) {
        if (slider->interactable) {
            pointers_[touchId] = {hit.handler, true};
            // The slider follows from the press itself, not from the first move.
            slider->dragTo(pixels);
        }
    }
    return true;
}

void TouchRouter::move(int touchId, glm::vec2 pixels) {
    auto it = pointers_.find(touchId);
    if (it == pointers_.end()) return;
    Component* handler = it->second.handler.get();
    // Once let go, the touch stays without a handler, even if the widget is shown again before the
    // lift.
    if (!handler || !handler->activeAndEnabled()) {
        pointers_.erase(it);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(handler)) {
        if (slider->interactable) slider->dragTo(pixels);
    } else {
        // Sliding off a button keeps the entry, so sliding back on shows it pressed again.
        it->second.over = hitAt(pixels).handler == it->second.handler;
    }
}

void TouchRouter::up(int touchId, glm::vec2 pixels) {
    auto it = pointers_.find(touchId);
    if (it == pointers_.end()) return;
    // Copied because the entry is erased before tap runs; a click handler may change the touches,
    // and must find this one already gone.
    const ComponentRef handler = it->second.handler;
    pointers_.erase(it);
    auto* button = dynamic_cast<Button*>(handler.get());
    // Lifted over another widget (or a cover that showed meanwhile): no click.
    if (button && hitAt(pixels).handler == handler) button->tap();
}

void TouchRouter::cancel(int touchId) {
    pointers_.erase(touchId);
}

void TouchRouter::cancelAll() {
    pointers_.clear();
}

void TouchRouter::dropHidden() {
    std::erase_if(pointers_, [](const auto& entry) {
        const Component* handler = entry.second.handler.get();
        return !handler || !handler->activeAndEnabled();
    });
}

bool TouchRouter::holds(const Button& button) const {
    for (const auto& [id, pointer] : pointers_)
        if (pointer.over && pointer.handler.get() == &button) return true;
    return false;
}

// Tests the hit again on each call, so a cover that appears under a resting mouse ends the hover.
bool TouchRouter::hovers(const Button& button) const {
    return hover_ && hitAt(*hover_).handler.get() == &button;
}

TouchHit widgetAt(glm::vec2 pixels) {
    CanvasSystem* system = CanvasSystem::current();
    return system ? system->touches().hitAt(pixels) : TouchHit{};
}

bool touchDown(int touchId, glm::vec2 pixels) {
    CanvasSystem* system = CanvasSystem::current();
    return system && system->touches().down(touchId, pixels);
}

void touchMoved(int touchId, glm::vec2 pixels) {
    if (CanvasSystem* system = CanvasSystem::current()) system->touches().move(touchId, pixels);
}

void touchUp(int touchId, glm::vec2 pixels) {
    if (CanvasSystem* system = CanvasSystem::current()) system->touches().up(touchId, pixels);
}

void touchCancelled(int touchId) {
    if (CanvasSystem* system = CanvasSystem::current()) system->touches().cancel(touchId);
}

ObjectRef tapAt(glm::vec2 referencePoint) {
    return tapAtPixels(referenceToPixels(referencePoint));
}

ObjectRef tapAtPixels(glm::vec2 pixels) {
    CanvasSystem* system = CanvasSystem::current();
    if (!system) return {};
    const TouchHit hit = system->touches().hitAt(pixels);
    if (!hit.widget) return {};
    // Read before the tap: a click may destroy the button or load another scene.
    const ObjectRef taker = hit.handler ? ObjectRef(&hit.handler.get()->object()) : hit.widget;
    // Goes through down and up, so the lift is tested as a finger's is, and no entry stays behind.
    system->touches().down(tapTouchId, pixels);
    system->touches().up(tapTouchId, pixels);
    return taker;
}

std::optional<PressProbe> probePress(const SceneObject& button) {
    const std::optional<Rect> rect = screenRect(button);
    if (!rect) return std::nullopt;
    PressProbe probe;
    probe.pixels = rect->center();
    // In a 1920 x 1080 window, pixel (960, 540) becomes (640, 360).
    probe.reference = probe.pixels / screenSize() * glm::vec2(1280.0f, 720.0f);
    // No finger lands beyond the window's edges.
    const Rect screen{glm::vec2(0.0f), screenSize()};
    // A centre outside the window still returns its position, with an empty taker.
    if (!screen.contains(probe.pixels)) return probe;
    const TouchHit hit = widgetAt(probe.pixels);
    probe.taker = hit.handler ? ObjectRef(&hit.handler.get()->object()) : hit.widget;
    return probe;
}

} // namespace platform::ui
