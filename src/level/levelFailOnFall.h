#pragma once
// A volume below the playable area: the avatar falling into it loses the level at once.
#include "platform/core/Component.h"

class levelFailOnFall : public platform::Component {
public:
    void onTriggerEntry(const platform::Contact& contact) override;
};
