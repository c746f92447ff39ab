/*
 * Carries out the shared moves on the agent, animation and weapon passed in, keeping no state of
 * its own. standStill() and moveToward() are a pair: the first stops the agent at speed 0, and the
 * second lifts both before giving a destination.
 */
#include "opponents/ChaseMoves.h"

#include "level/LevelInPlay.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/weapons/WeaponController.h"

namespace ChaseMoves {

void showWalking(platform::AnimationController* anim, bool moving) {
    if (!anim) return;
    // The two booleans are written together so that they stay opposite.
    anim->setBool("stop", !moving);
    anim->setBool("move", moving);
}

void moveToward(platform::NavigationAgent* agent, const platform::SceneObject* target, float speed) {
    if (!agent) return;
    // The speed is set only when leaving the stopped state, so a new `speed` has no effect on an
    // agent already walking. The destination is renewed on each call, which keeps a moving target
    // followed.
    if (agent->isStopped()) {
        agent->setIsStopped(false);
        agent->setSpeed(speed);
    }
    if (target) agent->setDestination(target->position());
}

void standStill(platform::NavigationAgent* agent) {
    if (!agent) return;
    agent->setSpeed(0);
    agent->setIsStopped(true);
}

void fire(platform::WeaponController* weapon, bool& warned, const platform::SceneObject& shooter,
          const char* who) {
    // Checked before the weapon, so a held shot does not use up the missing-weapon warning.
    if (!opponentsEngage()) return;
    if (weapon) {
        weapon->LaunchWeapon();
    } else if (!warned) {
        // The flag belongs to the caller, so the warning comes once for each flag passed in.
        warned = true;
        platform::log::warning(shooter.path(), ":", who, ": no weapon, the shot is skipped");
    }
}

} // namespace ChaseMoves
