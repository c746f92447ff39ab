#pragma once
// The argument of the damage messages: how much, and who dealt it (may be empty).
#include "platform/core/Handles.h"

namespace platform {

struct DamagePack {
    int Damage = 0;
    ObjectRef Owner;
};

} // namespace platform
