#pragma once
// Keeps its object on whichever form of the avatar is shown, so what sits on it (the mission-giver
// spawner) measures its distances from the avatar in every form.
#include "platform/core/Component.h"

class ShownFormAnchor : public platform::Component {
  public:
    void onLateFrame() override;
};
