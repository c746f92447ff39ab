#pragma once
// A tappable widget; a tap runs its click bindings.
#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // A tap as a player makes it: ignored unless the button is shown, enabled and interactable.
    // Returns whether it was taken.
    bool tap();

    std::string checkFields() const override { return checkBindings(onClick, "onClick"); }
};

} // namespace platform
