#pragma once
// A blast effect that clears itself away 1.5 s after it appears; its animation may end it sooner.
#include "platform/core/Component.h"

class DestroyBlastEnemies : public platform::Component {
  public:
    static constexpr double lifetime = 1.5;

    void Destroy();

    void onStart() override;
};
