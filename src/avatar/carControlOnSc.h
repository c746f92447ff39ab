#pragma once
// Keeps a control group shown exactly while its own object is shown (the car's extra buttons ride with the
// car form).
#include "platform/core/Component.h"

class carControlOnSc : public platform::Component {
  public:
    platform::ObjectRef controlOn;

    void onEnabled() override;
    void onDisabled() override;
};
