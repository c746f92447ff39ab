#pragma once
// The opponent spawner that travels with an avatar form. The level controller switches it on and off;
// its spawning arrives with the avatar's spawners.
#include "platform/core/Component.h"

class FindclosestEnemy : public platform::Component {
public:
    static int currentAliveEnemies;
};
