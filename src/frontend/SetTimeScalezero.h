#pragma once
// Freezes game time while its panel is shown, and sets normal speed when the panel goes.
#include "platform/core/Component.h"
#include "platform/core/Time.h"

class SetTimeScalezero : public platform::Component {
public:
    void onEnabled() override { platform::Time::setScale(0); }
    void onDisabled() override { platform::Time::setScale(1); }
};
