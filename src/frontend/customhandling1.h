#pragma once
// The skin screen of robot 1.
#include "frontend/SkinScreen.h"

class customhandling1 : public SkinScreen {
  public:
    customhandling1() : SkinScreen(skinScreenRows[1]) {}
};
