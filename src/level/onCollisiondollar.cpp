#include "level/onCollisiondollar.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Contact.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(onCollisiondollar, platform::Component) {
    type.field("dollarimg", &onCollisiondollar::dollarimg).field("coinParticle", &onCollisiondollar::coinParticle);
}

void onCollisiondollar::onTriggerEntry(const platform::Contact& contact) {
    // Once only: the hit box can touch again during the second the pickup stays.
    if (paid_ || !contact.hasTag("HitBox")) return;
    paid_ = true;
    Preferences& record = Preferences::Instance();
    record.SetScore(record.Score() + 20);
    if (GameManager* gm = GameManager::instance.get()) setText(gm->userCash, std::to_string(record.Score()));
    setShown(dollarimg, true);
    setShown(coinParticle, true);
    startSequence(collected());
}

platform::Sequence onCollisiondollar::collected() {
    co_await platform::waitRealSeconds(1.0);
    platform::Engine::current().destroy(object());
}
