/*
 * Each late frame, moves its object to the first active form, tried in the order Player,
 * deerPlayer, carPlayer; with none active, it stays where it was.
 */
#include "freemode/ShownFormAnchor.h"

#include "level/GameManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(ShownFormAnchor, platform::Component) {}

void ShownFormAnchor::onLateFrame() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    for (const platform::ObjectRef& form : {gm->Player, gm->deerPlayer, gm->carPlayer})
        if (platform::SceneObject* o = form.get(); o && o->activeInHierarchy()) {
            object().setPosition(o->position());
            return;
        }
}
