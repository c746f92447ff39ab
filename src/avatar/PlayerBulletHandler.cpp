/*
 * Runs on every enable: it reads the stored robot id and switches six objects so that the one at
 * that index is the active one.
 */
#include "avatar/PlayerBulletHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(PlayerBulletHandler, platform::Component) {
    type.field("bullet1", &PlayerBulletHandler::bullet1)
        .field("bullet2", &PlayerBulletHandler::bullet2)
        .field("bullet3", &PlayerBulletHandler::bullet3)
        .field("bullet4", &PlayerBulletHandler::bullet4)
        .field("bullet5", &PlayerBulletHandler::bullet5)
        .field("bullet6", &PlayerBulletHandler::bullet6);
}

void PlayerBulletHandler::onEnabled() {
    const int id = Preferences::Instance().CarId();
    const platform::ObjectRef* sets[] = {&bullet1, &bullet2, &bullet3, &bullet4, &bullet5, &bullet6};
    // Checked before anything is switched, so with id 6 whichever set was already showing keeps
    // showing.
    if (id < 0 || id > 5) {
        platform::log::warning("robot ", id, " has no projectile set: the sets stay as they are");
        return;
    }
    // With id 2, bullet3 is activated and the other five are deactivated; an empty reference is
    // passed over.
    for (int i = 0; i < 6; ++i)
        if (platform::SceneObject* set = sets[i]->get()) set->setActive(i == id);
}
