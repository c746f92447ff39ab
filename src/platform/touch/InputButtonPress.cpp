/*
 * Polls one named input each frame and, when it goes down, offers the tap to a list of buttons in
 * order until one accepts it.
 */
#include "platform/touch/InputButtonPress.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace platform {

DECLARE_COMPONENT(InputButtonPress, Component) {
    type.field("buttonName", &InputButtonPress::buttonName)
        .field("buttons", &InputButtonPress::buttons)
        .op("pressFirst", &InputButtonPress::pressFirst);
}

void InputButtonPress::onFrame() {
    if (!buttonName.empty() && Input::buttonDown(buttonName)) pressFirst();
}

bool InputButtonPress::pressFirst() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i].get();
        if (!button) {
            // An empty entry costs a warning on each call that reaches it, but the search goes on:
            // with [empty, B], B still gets the tap.
            log::warning(object().path(), ": InputButtonPress buttons[", i, "] is empty; skipped");
            continue;
        }
        if (button->tap()) return true;
    }
    return false;
}

} // namespace platform
