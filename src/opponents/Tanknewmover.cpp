/*
 * Steers by handing the player's current position to the navigation agent every frame. The player
 * is looked up by tag only while the held reference is empty or its object is inactive.
 */
#include "opponents/Tanknewmover.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

DECLARE_COMPONENT(Tanknewmover, platform::Component) {
    type.field("M_Player", &Tanknewmover::M_Player);
}

void Tanknewmover::onFrame() {
    // A form hidden by a transformation stays behind where it was: follow the one shown now.
    if (!M_Player || !M_Player->activeInHierarchy())
        M_Player = platform::Engine::current().findWithTag("Player");
    platform::SceneObject* player = M_Player.get();
    if (!player) return;
    // Fetched anew each frame, so an agent added later is picked up; the flag keeps a missing one
    // from being logged every frame.
    if (auto* agent = object().getComponent<platform::NavigationAgent>()) {
        agent->setDestination(player->position());
    } else if (!warnedNoAgent_) {
        warnedNoAgent_ = true;
        platform::log::warning(object().path(), ":Tanknewmover: no navigation agent to steer");
    }
}
