#pragma once
// An on-screen button polled by name: while a finger holds it, the named input `buttonName` of
// content/input.json reads held (a held "Fire4" reads as Input::button("Fire4")), merged with the keys
// and gamepad buttons of that name. The finger that pressed it holds it until lifted, wherever it moves;
// two fingers on it hold it until both are lifted. Hidden or disabled, it holds nothing.
//
// In a scene: an object under a Canvas with a RectPlacement and an Image (the picture a finger touches;
// a child's Image serves too), and
//   {"type": "TouchButton", "fields": {"buttonName": "Fire4",
//                                      "onPress": [BINDING...], "onRelease": [BINDING...]}}
// onPress runs when the first finger presses it, onRelease when the last one lets go (a nitro held
// while pressed). While held, the Image on its object is drawn tinted by pressedTint. A button may also
// push a named axis while held: `axisName` at `axisValue` (a left arrow holds "Horizontal" at -1).
#include "platform/core/Component.h"
#include "platform/touch/TouchControls.h"
#include "platform/ui/Binding.h"

#include <set>

namespace platform {

class TouchButton : public Component, public TouchControl {
  public:
    std::string buttonName;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    std::string axisName;
    float axisValue = 1.0f;

    bool held() const { return !fingers_.empty(); }

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;

    void fingerDown(int finger, glm::vec2 pixels) override;
    void fingerMoved(int, glm::vec2) override {}
    void fingerUp(int finger) override;
    void letGo() override;
    void contribute(std::set<std::string, std::less<>>& buttons,
                    std::map<std::string, float, std::less<>>& axes) const override;

  private:
    void pressedChanged(bool pressed);

    std::set<int> fingers_;
    Color restColor_{1, 1, 1, 1};
};

} // namespace platform
