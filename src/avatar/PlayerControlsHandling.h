#pragma once
// Shows or hides the robot's control set at level start: a few LM levels begin without it.
#include "platform/core/Component.h"

class PlayerControlsHandling : public platform::Component {
  public:
    static platform::Ref<PlayerControlsHandling> instance;

    void onStart() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance = {};
    }
    void falserbcontrols();
    // The LM levels that start with the robot's controls hidden.
    static bool startsWithoutControls(int lmLevel);
};
