#pragma once
// Shows the power buttons of the modes that have no mission-level unlocks: the deer's in the TM campaign,
// every form's in free mode. The level-start panel calls powerEnabler when the player presses on.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class powerHandlerforTFmode : public platform::Component {
  public:
    static platform::Ref<powerHandlerforTFmode> instance;

    std::vector<platform::ObjectRef> deerpowers, carpowers, robotPoers;

    void onStart() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance = {};
    }

    void powerEnabler();
};
