#include "level/LevelInPlay.h"

#include "level/GameManager.h"

bool levelInPlay() {
    const GameManager* gm = GameManager::instance.get();
    return !gm || gm->inPlay();
}
