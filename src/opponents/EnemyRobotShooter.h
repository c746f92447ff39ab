#pragma once
// The walking shooter: it patrols its waypoints until the avatar walks into its detection sphere, then runs
// at it, stops 30 units short and fires bursts of three rigid-body bullets with a recoil between bursts.
// Its clips call EnemyShoot for each bullet, onRecoilEnd when the recoil is over and DisableThings to make
// it collapse.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

namespace platform {
class AnimationController;
class AudioSource;
class NavigationAgent;
class RigidBody;
} // namespace platform

class EnemyFireGroundedRobot;
class EnemyRobotMover;
class WayPoints;

class EnemyRobotShooter : public platform::Component {
  public:
    // Farther than this it runs at its target, nearer it stands and shoots; at exactly this, neither.
    static constexpr float attackDistance = 30.0f;
    static constexpr float walkSpeed = 2.5f, runSpeed = 10.0f;
    static constexpr float walkAcceleration = 8.0f, brakeAcceleration = 100.0f;
    static constexpr int burst = 3;

    platform::Ref<platform::RigidBody> rgb;
    platform::Ref<WayPoints> wayPoint;
    platform::TemplateRef bulletParticle;
    platform::ObjectRef bulletSpawnPoint;
    float bulletSpeed = 40.0f;
    float bulletSpread = 0.0f; // degrees off the spawn point's forward, at most, before the difficulty's say
    platform::ObjectRef targetOther;
    platform::ObjectRef playerTarget;
    bool isShoot = false;
    bool isWalker = false;
    platform::Ref<platform::NavigationAgent> agent;
    platform::Ref<EnemyRobotMover> eRM;
    bool isTarget = false;
    platform::Ref<EnemyFireGroundedRobot> eFG;
    int fireRate = 0;
    // Left at the gun with every bullet: the flash and the shot's sound.
    platform::TemplateRef muzzleFlash;
    platform::Ref<platform::AudioSource> shotSound;

    void WalkingWayPoints();
    void AttackPlayer();
    void EnemyShoot();
    void onRecoilEnd();
    void DisableThings();

    int waypointIndex() const { return random; }
    bool recoiling() const { return isRecoiling; }
    // Its mover's animator, or nullptr.
    platform::AnimationController* animator() const;

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(const platform::Contact& contact) override;

  private:
    void setBool(const char* name, bool value) const;
    void setFloat(const char* name, float value) const;
    void headFor(glm::vec3 point) const;

    int random = 0;
    bool once = false;
    bool isRecoiling = false;
};
