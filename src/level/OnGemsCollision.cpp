#include "level/OnGemsCollision.h"

#include "level/GameManager.h"
#include "platform/core/Reflection.h"
#include "progress/Balances.h"

DECLARE_COMPONENT(OnGemsCollision, TimedPickup) {
    type.field("gemimg", &OnGemsCollision::gemimg).field("_particles", &OnGemsCollision::_particles);
}

void OnGemsCollision::pay() {
    const int balance = Balances::earn(Currency::Gems, 5);
    if (GameManager* gm = GameManager::instance.get()) setText(gm->gemsText, std::to_string(balance));
}
