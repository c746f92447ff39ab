#pragma once
// The walk and stand moves the chasing opponents share (gunners, the scorpion boss, gangsters): the
// "stop" / "move" animation booleans, and the level designer's Move and stop events.
namespace platform {
class AnimationController;
class NavigationAgent;
class SceneObject;
class WeaponController;
} // namespace platform

namespace ChaseMoves {

// "stop" and "move" as the opponent walks or stands; nothing without a controller.
void showWalking(platform::AnimationController* anim, bool moving);
// The Move event: a stopped agent sets off at `speed`, and heads for the target when there is one.
void moveToward(platform::NavigationAgent* agent, const platform::SceneObject* target, float speed);
// The stop event: speed 0 and stopped.
void standStill(platform::NavigationAgent* agent);
// One launch of `weapon`; without one the shot is skipped, with a warning the first time (`warned`).
void fire(platform::WeaponController* weapon, bool& warned, const platform::SceneObject& shooter,
          const char* who);

} // namespace ChaseMoves
