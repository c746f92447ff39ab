#pragma once
// The walking shooter's own health and its bar. Hits count only once the robot has a target; at 0 it
// blows up and is removed, and its kill counters (if the level put any on it) count it as they go.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>

namespace platform {
class AudioSource;
class RigidBody;
class Slider;
} // namespace platform

class EnemyRobotShooter;

class EnemyFireGroundedRobot : public platform::Component {
  public:
    static constexpr float blastHeight = 3.5f;

    platform::ObjectRef destroyedEnemy;
    float enemyHealth = 100.0f;
    platform::Ref<platform::AudioSource> deathsound;
    std::string deathClip;
    platform::ObjectRef mainCanvas;
    platform::Ref<platform::Slider> healthSlider;
    platform::TemplateRef blast;
    bool lockToY = true;
    bool triggerAnime = true;
    int destroyPoints = 0;
    platform::Ref<platform::RigidBody> rb;
    platform::Ref<EnemyRobotShooter> eRS;
    bool isFFAEnemy = false;

    void MyUpdate();
    void ReduceEnemyHealth(float damage);

    bool isDead() const { return dead; }

  private:
    bool dead = false;
    bool barReady_ = false; // the bar's maximum is the health of the first update
};
