#pragma once
// A free-mode mission giver. For now only the flag the level controller shares with every giver: a
// giver's mission is running.
#include "platform/core/Component.h"

class FreemodeMissionGenerator : public platform::Component {
public:
    static bool MissionActive;
};
