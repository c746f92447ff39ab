#pragma once
// Shows its own control group when it starts and hides the groups that belong to others.
#include "platform/core/Component.h"

#include <vector>

class PlayerOwnControls : public platform::Component {
  public:
    platform::ObjectRef playerControls;
    std::vector<platform::ObjectRef> othercontrols; // empty entries are skipped

    void onStart() override;
};
