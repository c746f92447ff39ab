#pragma once
// Marks the control-scheme button of the car's steering in use (the settings' Steering, Arrows, Tilt), so
// the player sees which one the car has before choosing.
#include "platform/core/Component.h"
#include "platform/core/Value.h"

class SchemeChoiceMark : public platform::Component {
  public:
    int scheme = 0; // the stored scheme this button chooses
    platform::Color chosenColor{0.2f, 0.62f, 0.3f, 1.0f};
    platform::Color otherColor{0.16f, 0.45f, 0.85f, 1.0f};

    void onEnabled() override;
    void onLateFrame() override;

  private:
    void mark();
};
