#pragma once
// A tank's missile: pushed forward once as it starts, it is gone at the first thing it strikes, leaving its
// effect there for a second, or at the end of its lifetime. An avatar form it strikes takes its damage.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class EnemyMissileMovertank : public platform::Component {
  public:
    int Lifetime = 5;
    float Speed = 80;
    float damage = 10;
    platform::TemplateRef collisionEffect;

    void onStart() override;
    void onCollisionEntry(const platform::Contact& contact) override;

  private:
    bool spent_ = false;
};
