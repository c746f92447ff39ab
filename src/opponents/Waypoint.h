#pragma once
// A marker point: seen in the editor, invisible in play.
#include "platform/core/Component.h"

class Waypoint : public platform::Component {
  public:
    void onStart() override;
};
