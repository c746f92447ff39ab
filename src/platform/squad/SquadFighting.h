#pragma once
// What a squad captain and its followers share when they fight: finding the nearest target by tag, walking
// to a firing position within range of it, turning and aiming the gun at it, firing at an interval, and
// telling the animation controller whether they walk and aim.
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <string>

namespace platform {

class AnimationController;
class Component;
class NavigationAgent;
class SceneObject;
class WeaponController;
class WeaponLauncher;

struct SquadFighting {
    Ref<NavigationAgent> agent;
    Ref<WeaponController> weapon;
    Ref<WeaponLauncher> launcher;
    Ref<AnimationController> animation;
    double lastShot = -1e9;
    int shots = 0;
    glm::vec3 asked{0.0f}; // the destination last given to the agent
    bool hasAsked = false;
    double askedAt = -1e9;

    // Finds the agent, weapon, launcher and animation controller of `owner` where they are not given.
    void gather(Component& owner);

    // The nearest shown object tagged `tag` within `range` of `from`; empty when none.
    static ObjectRef nearestTagged(const std::string& tag, glm::vec3 from, float range,
                                   const SceneObject& self);
    // Still worth fighting: shown, not being destroyed, and within `range`.
    static bool stillInSight(const ObjectRef& target, glm::vec3 from, float range);

    // Heads for `point` unless it is already heading (nearly) there; replans now and then so a moving
    // point is followed.
    void walkTo(glm::vec3 point);
    void hold();
    // One frame of a fight: closes in until within `range` of the target, then stops, faces it, aims the
    // gun `aimHeight` above its origin and fires every `interval` seconds. True while within range.
    bool engage(SceneObject& self, SceneObject& target, float range, float interval, float aimHeight);
    // The walking and aiming booleans of the animation controller, when it has them.
    void animate(const std::string& walkParameter, bool aiming, const std::string& aimParameter);
};

} // namespace platform
