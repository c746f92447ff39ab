#pragma once
// The skin screen of robot 2.
#include "frontend/SkinScreen.h"

class customhandling2 : public SkinScreen {
  public:
    customhandling2() : SkinScreen(skinScreenRows[2]) {}
};
