#pragma once
// Starts the level as soon as the play scene has started, in the play modes it lists: those that no story
// or level-start panel starts yet (free mode and the TM campaign are started by the level-start panel).
#include "platform/core/Component.h"

#include <vector>

class AutoLateStart : public platform::Component {
  public:
    std::vector<int> modes{0, 1, 10};

    void onStart() override;
};
