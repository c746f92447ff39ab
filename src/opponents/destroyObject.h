#pragma once
// Throws its object upwards once and removes it 2 s later: debris that flies off.
#include "platform/core/Component.h"

class destroyObject : public platform::Component {
  public:
    static constexpr float upwardForce = 1000.0f;
    static constexpr double lifetime = 2.0;

    void onStart() override;
};
