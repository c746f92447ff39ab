#pragma once
// Shows the image on its object in the campaigns and free mode, where the HUD needs it.
#include "platform/core/Component.h"

class enableobject : public platform::Component {
  public:
    void onEnabled() override;
};

// True in the LM campaign, the TM campaign and free mode.
bool campaignOrFreeMode();
