#pragma once
// A tank drone's health. Hits from the avatar's weapons lower it; when it runs out the drone is replaced by
// its wreck, once, however many lethal hits arrive in the same frame.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class Slider;
}

class EnemyTankdrone : public platform::Component {
  public:
    platform::TemplateRef rocket;
    std::vector<platform::ObjectRef> WeaponsPivot;
    float maxRange = 50;
    float tankHealth = 100;
    platform::ObjectRef mainCanvas;
    platform::Ref<platform::Slider> healthSlider;
    platform::ObjectRef target;
    float fireRate = 1;
    platform::TemplateRef wreck;

    void ReduceEnemyHealthTank(float damage);
    // What the avatar's projectiles, explosions and rays send right after "ApplyDamage": the drone takes
    // it as its own damage, so every weapon that hurts a robot hurts a drone.
    void ReduceEnemyHealth(float damage) { ReduceEnemyHealthTank(damage); }
    bool isDead() const { return dead; }

    void onStart() override;

  private:
    void CarGenerate();

    glm::vec3 playerPos{0.0f};
    bool dead = false;
    float nextFireTime = 0;
    float _curRocketReload = 0;
    bool isInRange = false;
};
