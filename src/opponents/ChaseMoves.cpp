#include "opponents/ChaseMoves.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

namespace ChaseMoves {

void showWalking(platform::AnimationController* anim, bool moving) {
    if (!anim) return;
    anim->setBool("stop", !moving);
    anim->setBool("move", moving);
}

void moveToward(platform::NavigationAgent* agent, const platform::SceneObject* target, float speed) {
    if (!agent) return;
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

} // namespace ChaseMoves
