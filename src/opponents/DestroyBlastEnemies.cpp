/*
 * Books the removal of its object in onStart, so it goes even if nothing calls Destroy, the
 * operation reachable by name.
 */
#include "opponents/DestroyBlastEnemies.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(DestroyBlastEnemies, platform::Component) {
    type.op("Destroy", &DestroyBlastEnemies::Destroy);
}

void DestroyBlastEnemies::onStart() {
    platform::Engine::current().destroy(object(), lifetime);
}

void DestroyBlastEnemies::Destroy() {
    platform::Engine::current().destroy(object());
}
