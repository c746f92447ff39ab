#pragma once
// A draggable value between a minimum and a maximum; every change runs its value-changed bindings, which
// receive the new value when they name no arguments of their own.
//
// Its rectangle is the track. A touch on it (its handle included) sets the value at that point of the
// track and drags it from there. The optional fill and handle objects follow the value: the fill's
// anchors cover the track up to it, the handle's anchors sit on it.
#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

#include <glm/vec2.hpp>

namespace platform {

class Slider : public Component {
  public:
    bool interactable = true;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;
    // "leftToRight", "rightToLeft", "bottomToTop" or "topToBottom": where the minimum and maximum lie.
    std::string direction = "leftToRight";
    ObjectRef fillRect;
    ObjectRef handleRect;

    float value() const { return value_; }
    void setValue(float value); // clamped (and rounded for whole numbers); bindings run on change
    void setValueWithoutNotify(float value);
    float minimum() const { return minimum_; }
    void setMinimum(float minimum);
    float maximum() const { return maximum_; }
    void setMaximum(float maximum);
    // Where the value lies from the minimum (0) to the maximum (1).
    float normalizedValue() const;

    // A touch at this window point of the track sets the value there.
    void dragTo(glm::vec2 pixels);

    void onCreate() override { placeFillAndHandle(); }
    std::string checkFields() const override;

  private:
    float constrain(float value) const;
    void placeFillAndHandle();
    float value_ = 0, minimum_ = 0, maximum_ = 1;
};

} // namespace platform
