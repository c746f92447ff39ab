#pragma once
// A level's time limit: when the level is switched on it sets the level controller's timer, which starts
// counting down once the player starts the level, and shows the limit on the timer badge meanwhile.
#include "platform/core/Component.h"

class LevelTimeLimit : public platform::Component {
public:
    float seconds = 0;

    void onStart() override;
};
