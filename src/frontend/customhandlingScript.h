#pragma once
// The skin screen of the starting robot (robot 0): its Select goes on to the mode screen, and its Back
// returns to the garage without turning the garage camera on.
#include "frontend/SkinScreen.h"

class customhandlingScript : public SkinScreen {
  public:
    customhandlingScript() : SkinScreen(skinScreenRows[0]) {}

    platform::ObjectRef modeselection;

  protected:
    platform::ObjectRef modeScreen() const override { return modeselection; }
};
