/*
 * Decides whether a tap counts and which tint the button shows. Press and hover are not stored
 * here but asked of the current canvas system's touch routing at each call, so without a canvas
 * system the button is neither pressed nor hovered.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/TouchRouting.h"

namespace platform {

DECLARE_COMPONENT(Button, Component) {
    type.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("pressedTint", &Button::pressedTint)
        .field("disabledTint", &Button::disabledTint)
        .field("hoverTint", &Button::hoverTint)
        .readOnly("pressed", &Button::pressed)
        .readOnly("hovered", &Button::hovered)
        .op("tap", &Button::tap);
}

bool Button::tap() {
    if (!interactable || !activeAndEnabled()) return false;
    // Copied: a binding may change this button's bindings or destroy it.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& b : bindings)
        runBinding(b);
    // True even with no bindings: it says the tap was taken, not that an operation ran.
    return true;
}

bool Button::pressed() const {
    const ui::CanvasSystem* system = ui::CanvasSystem::current();
    return system && activeAndEnabled() && system->touches().holds(*this);
}

bool Button::hovered() const {
    const ui::CanvasSystem* system = ui::CanvasSystem::current();
    return system && interactable && activeAndEnabled() && system->touches().hovers(*this);
}

// The first match wins, so a button held under the mouse shows the pressed tint, not the hover
// one. White leaves the image's colour unchanged.
Color Button::tint() const {
    if (!interactable) return disabledTint;
    if (pressed()) return pressedTint;
    if (hovered()) return hoverTint;
    return {1, 1, 1, 1};
}

} // namespace platform
