#pragma once
// Switching its object on removes the object registered by destroythisobject, if one is still there.
#include "platform/core/Component.h"

class calldestroyobj : public platform::Component {
  public:
    void onEnabled() override;
};
