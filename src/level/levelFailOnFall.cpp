/*
 * Turns the avatar's hit box entering the volume into a game over through the level controller;
 * other bodies are ignored.
 */
#include "level/levelFailOnFall.h"

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Contact.h"

DECLARE_COMPONENT(levelFailOnFall, platform::Component) {}

void levelFailOnFall::onTriggerEntry(const platform::Contact& contact) {
    if (!contact.hasTag("HitBox")) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        platform::log::warning("a fall volume has no level controller to end the level");
        return;
    }
    // Set before the call, so the game over starts with the delay already at zero.
    gm->failDelay = 0;
    gm->GameOver();
}
