#pragma once
// Keeps `PanelOn` true while its HUD panel is shown.
#include "platform/core/Component.h"

class HudOffSc : public platform::Component {
public:
    static bool PanelOn;
    void onEnabled() override { PanelOn = true; }
    void onDisabled() override { PanelOn = false; }
};
