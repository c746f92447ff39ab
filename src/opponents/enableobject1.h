#pragma once
// Switches on the minimap on its object in the campaigns and free mode.
#include "platform/core/Component.h"

class enableobject1 : public platform::Component {
  public:
    void onEnabled() override;
};
