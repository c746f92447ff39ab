#pragma once
// Switches objects on a while after its own object appears, and others off when it goes.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class ObjectHandlerScript : public platform::Component {
  public:
    std::vector<platform::ObjectRef> objToDisable;
    std::vector<platform::ObjectRef> objToEnable;
    float delay = 0.0f;

    void OnObject();

    void onEnabled() override;
    void onDisabled() override;
};
