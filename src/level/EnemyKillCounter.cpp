/*
 * Turns the destruction of an opponent into a call on the level controller, with one component for
 * each of two ways of counting.
 */
#include "level/EnemyKillCounter.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(EnemyKillCounter, platform::Component) {}
DECLARE_COMPONENT(KillCounWitoutRes, platform::Component) {}

// A scene being replaced destroys everything in it; that is no kill.
void EnemyKillCounter::onDestroy() {
    // The reference is empty when no controller exists, and then nothing is counted.
    if (GameManager* gm = GameManager::instance.get(); gm && !platform::Engine::current().sceneUnloading()) gm->KillEnemies();
}

void KillCounWitoutRes::onDestroy() {
    if (GameManager* gm = GameManager::instance.get(); gm && !platform::Engine::current().sceneUnloading())
        gm->KillEnemiesWithoutRescue();
}
