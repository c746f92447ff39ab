#pragma once
// Hands a squad captain the list of its members when the squad is created.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class SquadCaptain;
class FormationFollower;
} // namespace platform

class SquadMemberSetter : public platform::Component {
public:
    platform::Ref<platform::SquadCaptain> captain;
    std::vector<platform::Ref<platform::FormationFollower>> squadMembers;

    void onCreate() override;
};
