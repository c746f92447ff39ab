#pragma once
// Presses an on-screen button from a named input: when `buttonName` (content/input.json) goes down, the
// first button of `buttons` that is shown, enabled and interactable is tapped, as a finger would tap it.
// So Escape, P and the gamepad's Start press the pause button in play and the resume button under the
// pause panel:
//   {"type": "InputButtonPress", "fields": {"buttonName": "Pause",
//        "buttons": ["/Canvas/PausePanel/Resume:Button", "/Canvas/Hud/BtnPause:Button"]}}
// One tap per press, never more: a tap that shows the next button of the list does not tap it too.
#include "platform/core/Component.h"

namespace platform {

class Button;

class InputButtonPress : public Component {
  public:
    std::string buttonName;
    std::vector<Ref<Button>> buttons;

    void onFrame() override;
    // Taps the first of `buttons` that takes a tap; false when none does.
    bool pressFirst();
};

} // namespace platform
