#pragma once
// A draggable value between a minimum and a maximum; every change runs its value-changed bindings, which
// receive the new value when they name no arguments of their own.
#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace platform {

class Slider : public Component {
public:
    bool interactable = true;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);            // clamped (and rounded for whole numbers); bindings run on change
    void setValueWithoutNotify(float value);
    float minimum() const { return minimum_; }
    void setMinimum(float minimum);
    float maximum() const { return maximum_; }
    void setMaximum(float maximum);

    std::string checkFields() const override;

private:
    float constrain(float value) const;
    float value_ = 0, minimum_ = 0, maximum_ = 1;
};

} // namespace platform
