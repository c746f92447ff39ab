#pragma once
// Shows the projectile set of the selected robot (ids 0 to 5) and hides the others, each time it is
// enabled. Another id leaves the sets as they are.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class PlayerBulletHandler : public platform::Component {
  public:
    platform::ObjectRef bullet1, bullet2, bullet3, bullet4, bullet5, bullet6;

    void onEnabled() override;
};
