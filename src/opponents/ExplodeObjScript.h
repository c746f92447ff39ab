#pragma once
// Breaks its object into fragments each time it is switched on.
#include "platform/core/Component.h"

class ExplodeObjScript : public platform::Component {
  public:
    void onEnabled() override;
};
