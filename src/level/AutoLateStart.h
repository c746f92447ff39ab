#pragma once
// Starts the level as soon as the play scene has started, in every mode, for as long as no story or
// level-start panel does so.
#include "platform/core/Component.h"

class AutoLateStart : public platform::Component {
public:
    void onStart() override;
};
