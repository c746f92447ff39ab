#pragma once
// The main menu's way into play until the garage and the mode and level screens exist: stores the play
// mode, starts its campaign at level 1 on a first run, and loads "Loading".
#include "platform/core/Component.h"

class QuickPlay : public platform::Component {
public:
    void Play(int mode);
};
