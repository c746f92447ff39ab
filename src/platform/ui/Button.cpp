#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

DECLARE_COMPONENT(Button, Component) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("tap", &Button::tap);
}

bool Button::tap() {
    if (!interactable || !activeAndEnabled()) return false;
    // Copied: a binding may change this button's bindings or destroy it.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& b : bindings) runBinding(b);
    return true;
}

} // namespace platform
