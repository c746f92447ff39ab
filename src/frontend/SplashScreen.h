#pragma once
// The splash scene's switch to the main menu after one second of game time.
#include "platform/core/Component.h"

class SplashScreen : public platform::Component {
public:
    void onStart() override { startSequence(showThenLoad()); }

private:
    platform::Sequence showThenLoad();
};
