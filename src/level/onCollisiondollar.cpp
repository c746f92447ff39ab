#include "level/onCollisiondollar.h"

#include "level/GameManager.h"
#include "platform/core/Reflection.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(onCollisiondollar, TimedPickup) {
    type.field("dollarimg", &onCollisiondollar::dollarimg).field("coinParticle", &onCollisiondollar::coinParticle);
}

void onCollisiondollar::pay() {
    Preferences& record = Preferences::Instance();
    record.SetScore(record.Score() + 20);
    if (GameManager* gm = GameManager::instance.get()) setText(gm->userCash, std::to_string(record.Score()));
}
