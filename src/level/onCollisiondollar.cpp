/*
 * Earns 20 coins through Balances and shows the balance it returns on the cash counter.
 */
#include "level/onCollisiondollar.h"

#include "level/GameManager.h"
#include "platform/core/Reflection.h"
#include "progress/Balances.h"

DECLARE_COMPONENT(onCollisiondollar, TimedPickup) {
    type.field("dollarimg", &onCollisiondollar::dollarimg)
        .field("coinParticle", &onCollisiondollar::coinParticle);
}

void onCollisiondollar::pay() {
    const int balance = Balances::earn(Currency::Coins, 20);
    // The coins are already earned here; without a controller only the counter is left as it was.
    if (GameManager* gm = GameManager::instance.get()) setText(gm->userCash, std::to_string(balance));
}
