#pragma once
// A goal volume: an avatar form's body reaching it switches off the goal's marker (its animation and its
// renderer, on the goal's object or a parent) and completes the level.
#include "platform/core/Component.h"

class LevelComplete : public platform::Component {
public:
    void onTriggerEntry(const platform::Contact& contact) override;
};
