#pragma once
// The skin screen of robot 3.
#include "frontend/SkinScreen.h"

class customhandling3 : public SkinScreen {
  public:
    customhandling3() : SkinScreen(skinScreenRows[3]) {}
};
