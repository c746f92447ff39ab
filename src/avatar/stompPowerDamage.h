#pragma once
// The stomp's shock wave: a damage sphere that grows by 3 a frame until it reaches 10, and a ring of
// particles that swells for show. Every opponent entering the sphere while the wave lives (5 s) takes 100.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class SphereCollider;
}

class stompPowerDamage : public platform::Component {
  public:
    platform::Ref<platform::SphereCollider> collider;
    platform::ObjectRef softShiedRadius;

    static constexpr int damage = 100;
    static constexpr float fullRadius = 10.0f;
    static constexpr float growthPerFrame = 3.0f;
    static constexpr double life = 5.0;

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(const platform::Contact& contact) override;

    void bigsize();
};
