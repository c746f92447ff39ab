#include "level/OnGemsCollision.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Contact.h"
#include "platform/store/PreferencesStore.h"

DECLARE_COMPONENT(OnGemsCollision, platform::Component) {
    type.field("gemimg", &OnGemsCollision::gemimg).field("_particles", &OnGemsCollision::_particles);
}

void OnGemsCollision::onTriggerEntry(const platform::Contact& contact) {
    if (paid_ || !contact.hasTag("HitBox")) return;
    paid_ = true;
    auto& store = platform::Engine::current().store();
    store.setInt("TotalGems", store.getInt("TotalGems") + 5);
    if (GameManager* gm = GameManager::instance.get()) setText(gm->gemsText, std::to_string(store.getInt("TotalGems")));
    setShown(gemimg, true);
    setShown(_particles, true);
    startSequence(collected());
}

platform::Sequence OnGemsCollision::collected() {
    co_await platform::waitRealSeconds(1.0);
    platform::Engine::current().destroy(object());
}
