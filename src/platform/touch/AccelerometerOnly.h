#pragma once
// Keeps its object hidden on a device without an accelerometer (a desktop): a tilt control there would be
// a button that does nothing.
#include "platform/core/Component.h"

namespace platform {

class AccelerometerOnly : public Component {
  public:
    void onEnabled() override;
};

} // namespace platform
