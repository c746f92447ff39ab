/*
 * Routes each finger either to a touch control or to the canvases, and turns what the controls
 * hold into named input. A finger's down picks the owner, and the map from finger to control sends
 * its later moves and lift the same way. After a control has handled an event, publish gathers the
 * state of the joined controls and hands it to the input system. The free functions at the end are
 * the entry points and fall back to the canvases when no service exists.
 */
#include "platform/touch/TouchControls.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchRouting.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
TouchControls* currentControls = nullptr;

// After the canvases (70): the controls route through their hit test.
[[maybe_unused]] const bool registered =
    registerService(72, [](Engine& engine) -> std::unique_ptr<EngineService> {
        return std::make_unique<TouchControls>(engine);
    });

// Null for a control that is gone, hidden or disabled, so callers need no other check.
// TouchControl is not a Component, hence the dynamic cast across to it.
TouchControl* asControl(const ComponentRef& ref) {
    Component* c = ref.get();
    return c && c->activeAndEnabled() ? dynamic_cast<TouchControl*>(c) : nullptr;
}

// The control at or above the widget a finger hit, unless a Button or Slider is nearer: a button drawn
// inside the joystick's area is the button's.
Component* controlFor(const SceneObject* widget) {
    for (const SceneObject* o = widget; o; o = o->parent()) {
        // Controls are looked for before Button and Slider on the same object, so an object
        // carrying both goes to the control. Inactive ones are looked through.
        for (const auto& c : o->components())
            if (c->activeAndEnabled() && dynamic_cast<TouchControl*>(c.get())) return c.get();
        if (auto* b = o->getComponent<Button>(); b && b->activeAndEnabled()) return nullptr;
        if (auto* s = o->getComponent<Slider>(); s && s->activeAndEnabled()) return nullptr;
    }
    return nullptr;
}
} // namespace

TouchControls::TouchControls(Engine&) {
    currentControls = this;
}

TouchControls::~TouchControls() {
    // A newer instance may already have taken over as current; it must stay.
    if (currentControls == this) currentControls = nullptr;
}

TouchControls* TouchControls::current() {
    return currentControls;
}

bool TouchControls::down(int finger, glm::vec2 pixels) {
    // For a finger no control holds, this cancels it in the canvases instead, so neither side
    // keeps an old touch.
    cancelled(finger); // a finger that begins again lets go of what it held
    const ui::TouchHit hit = ui::widgetAt(pixels);
    if (Component* control = controlFor(hit.widget.get())) {
        // Recorded before fingerDown, whose press bindings may disable the control: leave then
        // finds this entry and removes it.
        fingers_[finger] = ComponentRef(control);
        dynamic_cast<TouchControl*>(control)->fingerDown(finger, pixels);
        publish();
        return true;
    }
    return ui::touchDown(finger, pixels);
}

void TouchControls::moved(int finger, glm::vec2 pixels) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return ui::touchMoved(finger, pixels);
    if (TouchControl* control = asControl(it->second)) {
        control->fingerMoved(finger, pixels);
        publish();
    } else {
        // The control can no longer take the finger: this move is dropped, and the finger's later
        // events go to the canvases.
        fingers_.erase(it);
    }
}

void TouchControls::up(int finger, glm::vec2 pixels) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return ui::touchUp(finger, pixels);
    // Copied and erased before fingerUp, since a release binding that disables a control makes
    // leave erase from the same map, which could invalidate the iterator.
    const ComponentRef held = it->second;
    fingers_.erase(it);
    if (TouchControl* control = asControl(held)) {
        control->fingerUp(finger);
        publish();
    }
}

void TouchControls::cancelled(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return ui::touchCancelled(finger);
    const ComponentRef held = it->second;
    fingers_.erase(it);
    if (TouchControl* control = asControl(held)) {
        control->fingerUp(finger);
        publish();
    }
}

void TouchControls::join(TouchControl& control) {
    const ComponentRef ref(dynamic_cast<Component*>(&control));
    if (std::find(controls_.begin(), controls_.end(), ref) == controls_.end()) controls_.push_back(ref);
}

void TouchControls::leave(TouchControl& control) {
    const auto* component = dynamic_cast<Component*>(&control);
    // Its fingers are let go; they reach nothing else until lifted and put down again.
    std::erase_if(fingers_, [&](const auto& f) { return f.second.get() == component; });
    std::erase_if(controls_, [&](const ComponentRef& r) { return !r || r.get() == component; });
    publish();
}

void TouchControls::publish() {
    // Built from nothing each time, so a released name disappears simply because nobody adds it.
    // Two buttons sharing a name keep it held until both are let go.
    std::set<std::string, std::less<>> buttons;
    std::map<std::string, float, std::less<>> axes;
    std::erase_if(controls_, [](const ComponentRef& r) { return !r; });
    for (const ComponentRef& ref : controls_)
        if (const TouchControl* control = asControl(ref)) control->contribute(buttons, axes);
    if (InputSystem* input = InputSystem::current()) input->state().setTouchControls(buttons, axes);
}

void TouchControls::sceneChanged() {
    fingers_.clear();
    publish();
}

bool touchDown(int finger, glm::vec2 pixels) {
    TouchControls* controls = TouchControls::current();
    return controls ? controls->down(finger, pixels) : ui::touchDown(finger, pixels);
}

void touchMoved(int finger, glm::vec2 pixels) {
    if (TouchControls* controls = TouchControls::current())
        controls->moved(finger, pixels);
    else
        ui::touchMoved(finger, pixels);
}

void touchUp(int finger, glm::vec2 pixels) {
    if (TouchControls* controls = TouchControls::current())
        controls->up(finger, pixels);
    else
        ui::touchUp(finger, pixels);
}

void touchCancelled(int finger) {
    if (TouchControls* controls = TouchControls::current())
        controls->cancelled(finger);
    else
        ui::touchCancelled(finger);
}

} // namespace platform
