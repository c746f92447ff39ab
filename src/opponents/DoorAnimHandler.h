#pragma once
// Animation events of a door: they start and stop its opening, and restart the menu door's loop.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AnimationController;
}

class DoorAnimHandler : public platform::Component {
  public:
    platform::Ref<platform::AnimationController> animController;
    platform::Ref<platform::AnimationController> mmDoorAnim;

    void SetAnimStatusTrue();
    void SetAnimStatusFalse();
    void ToResetMMDoor();
};
