/*
 * Answers both questions afresh on each call from the level controller and the free-mode calm.
 */
#include "level/LevelInPlay.h"

#include "freemode/FreeModeCalm.h"
#include "level/GameManager.h"

bool levelInPlay() {
    const GameManager* gm = GameManager::instance.get();
    return !gm || gm->inPlay();
}

bool opponentsEngage() {
    return levelInPlay() && !FreeModeCalm::holds();
}
