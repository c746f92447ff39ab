#pragma once
// Shows its object only in the listed play modes (checked when the scene starts), so one panel can carry
// each mode's own buttons.
#include "platform/core/Component.h"

#include <vector>

class ShowForMode : public platform::Component {
public:
    std::vector<int> modes;
    void onCreate() override;
};
