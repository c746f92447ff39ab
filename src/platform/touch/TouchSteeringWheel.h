#pragma once
// An on-screen steering wheel: a finger that goes down on it turns it as it circles the wheel's centre,
// up to `maxTurn` degrees either way, and the turn drives the named axis `axis` of content/input.json
// (-1 full left .. 1 full right), merged with its keys and sticks. Lifted, hidden or disabled, the wheel
// springs back to straight ahead and reads 0.
//
// In a scene: an object under a Canvas with a RectPlacement (the wheel, round) and an Image, and a child
// `marker` (the mark at the top of the rim) that goes round the rim as the wheel turns:
//   {"type": "TouchSteeringWheel", "fields": {"marker": "/Canvas/Car/Wheel/Marker", "maxTurn": 90}}
#include "platform/core/Component.h"
#include "platform/touch/TouchControls.h"

#include <optional>

namespace platform {

class TouchSteeringWheel : public Component, public TouchControl {
  public:
    std::string axis = "Horizontal";
    ObjectRef marker;
    float maxTurn = 90.0f; // degrees

    float value() const { return maxTurn > 0.0f ? turn_ / maxTurn : 0.0f; }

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
    // The finger's angle round the centre in degrees (0 up, clockwise), or none when it is too near the
    // centre to say.
    std::optional<float> angleOf(glm::vec2 pixels);
    void placeMarker();

    std::optional<int> finger_;
    std::optional<float> lastAngle_;
    float turn_ = 0.0f;      // degrees, right positive
    float rimTravel_ = 0.0f; // canvas units from the centre to the marker
    std::optional<glm::vec3> markerRest_;
};

} // namespace platform
