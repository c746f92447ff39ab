/*
 * Adds 5 gems to the stored total and refreshes the gem counter. TimedPickup decides when pay()
 * runs.
 */
#include "level/OnGemsCollision.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"

DECLARE_COMPONENT(OnGemsCollision, TimedPickup) {
    type.field("gemimg", &OnGemsCollision::gemimg).field("_particles", &OnGemsCollision::_particles);
}

void OnGemsCollision::pay() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    store.setInt("TotalGems", store.getInt("TotalGems") + 5);
    // The total is stored before the controller is looked up, so the gems count even in a scene
    // without one.
    if (GameManager* gm = GameManager::instance.get()) setText(gm->gemsText, std::to_string(store.getInt("TotalGems")));
}
