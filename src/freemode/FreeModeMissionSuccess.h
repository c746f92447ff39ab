#pragma once
// The power-offer mission's success panel: play stops while it is shown, the mission is reset, and its OK
// shows the pickup spots again for the next mission.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class FreeModeMissionSuccess : public platform::Component {
  public:
    std::vector<platform::ObjectRef> rrparticles, carrrparticles, deerrparticles;
    platform::ObjectRef targettext;

    void onEnabled() override;
    void onDisabled() override;

    void OnOkClick();
};
