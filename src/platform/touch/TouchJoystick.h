#pragma once
// An on-screen joystick: a finger that goes down on it drives `value` by how far it is from the
// joystick's centre, wherever it moves until it is lifted. `value` is (right, up), each -1..1, inside
// the unit circle; it drives the named axes `horizontalAxis` and `verticalAxis` of content/input.json,
// merged with their keys and sticks. Lifted, hidden or disabled, it reads (0, 0).
//
// In a scene: an object under a Canvas with a RectPlacement (the area a finger may start in) and two
// Image children, the base and the knob:
//   {"type": "TouchJoystick", "fields": {"knob": "/Canvas/Controls/Stick/Knob", "radius": 0}}
// The knob moves with the finger, at most `radius` canvas units from its place; 0 takes half the
// joystick's smaller side. The base does not move.
#include "platform/core/Component.h"
#include "platform/touch/TouchControls.h"

#include <optional>

namespace platform {

class TouchJoystick : public Component, public TouchControl {
  public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    ObjectRef knob;
    float radius = 0.0f;

    glm::vec2 value() const { return value_; }

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;

    void fingerDown(int finger, glm::vec2 pixels) override;
    void fingerMoved(int finger, glm::vec2 pixels) override;
    void fingerUp(int finger) override;
    void letGo() override;
    void contribute(std::set<std::string, std::less<>>& buttons,
                    std::map<std::string, float, std::less<>>& axes) const override;

  private:
    void follow(glm::vec2 pixels);
    void placeKnob();

    std::optional<int> finger_;
    glm::vec2 value_{0.0f};
    std::optional<glm::vec3> knobRest_;
    float knobTravel_ = 0.0f; // canvas units
};

} // namespace platform
