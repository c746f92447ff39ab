#include "avatar/FindclosestEnemy.h"

#include "platform/core/Reflection.h"

int FindclosestEnemy::currentAliveEnemies = 0;

DECLARE_COMPONENT(FindclosestEnemy, platform::Component) {
    type.staticField("currentAliveEnemies", &FindclosestEnemy::currentAliveEnemies);
}
