/*
 * Registers the component and exposes its static flag to reflection by name.
 */
#include "level/HudOffSc.h"

#include "platform/core/Reflection.h"

bool HudOffSc::PanelOn = false;

DECLARE_COMPONENT(HudOffSc, platform::Component) { type.staticField("PanelOn", &HudOffSc::PanelOn); }
