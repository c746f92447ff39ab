#include "opponents/EnemyRobotMover.h"

#include "opponents/EnemyRobotShooter.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

#include <cmath>

DECLARE_COMPONENT(EnemyRobotMover, platform::Component) {
    type.field("animator", &EnemyRobotMover::animator)
        .field("maxIdleAnim", &EnemyRobotMover::maxIdleAnim)
        .readOnly("random", &EnemyRobotMover::idleVariant)
        .op("DisableThings", &EnemyRobotMover::DisableThings)
        .op("FR", &EnemyRobotMover::FR)
        .op("FL", &EnemyRobotMover::FL);
}

namespace enemy_robot_mover {
// Moved a hundredth a frame, so a change of pose takes a second or more at 60 frames a second.
constexpr float idleStep = 0.01f;
constexpr double idleHold = 8.0;
} // namespace enemy_robot_mover

void EnemyRobotMover::onStart() {
    startSequence(IdleRandomAnimation());
}

platform::Sequence EnemyRobotMover::IdleRandomAnimation() {
    using namespace enemy_robot_mover;
    // The blend settles once its whole-number part is the variant: from above that is just under variant + 1.
    while (true) {
        platform::AnimationController* anim = animator.get();
        if (!anim) {
            platform::log::warning(object().path(),
                                   ":EnemyRobotMover: no animator, the idle poses stay still");
            co_return;
        }
        const float idle = anim->getFloat("Idle");
        const int whole = static_cast<int>(std::trunc(idle));
        if (whole == random) break;
        anim->setFloat("Idle", idle + (whole < random ? idleStep : -idleStep));
        co_await platform::nextFrame();
    }
    co_await platform::waitSeconds(idleHold);
    // With no variants declared only the first pose exists.
    random = maxIdleAnim > 0 ? platform::Random::range(0, maxIdleAnim) : 0;
    startSequence(IdleRandomAnimation());
}

void EnemyRobotMover::DisableThings() {
    platform::NavigationAgent* agent = nullptr;
    if (auto* shooter = object().getComponent<EnemyRobotShooter>()) agent = shooter->agent.get();
    if (!agent) agent = object().getComponent<platform::NavigationAgent>();
    if (agent) agent->setEnabled(false);
}
