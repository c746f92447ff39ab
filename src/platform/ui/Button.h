#pragma once
// A tappable widget; a tap runs its click bindings. While a touch holds it, the Image on its object is
// drawn with the pressed tint (darker); while the mouse rests over it, with the hover tint (lighter);
// while it is not interactable, with the disabled tint. There is no keyboard focus on the canvases.
#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace platform {

class Button : public Component {
  public:
    bool interactable = true;
    std::vector<Binding> onClick;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color hoverTint{1.25f, 1.25f, 1.25f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // A tap as a player makes it: ignored unless the button is shown, enabled and interactable.
    // Returns whether it was taken.
    bool tap();
    // A touch that pressed it is held down over it.
    bool pressed() const;
    // The mouse pointer rests over it and nothing covers it there.
    bool hovered() const;
    // The tint its Image is drawn with now.
    Color tint() const;

    std::string checkFields() const override { return checkBindings(onClick, "onClick"); }
};

} // namespace platform
