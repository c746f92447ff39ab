#pragma once
// The walking shooter's animation side: it drifts the "Idle" blend from one idle pose to another, and stops
// the robot's navigation agent when a clip says so. FR and FL are the walk clips' footfalls.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AnimationController;
}

class EnemyRobotMover : public platform::Component {
  public:
    platform::Ref<platform::AnimationController> animator;
    int maxIdleAnim = 3;

    // The idle pose being drifted to now.
    int idleVariant() const { return random; }

    platform::Sequence IdleRandomAnimation();
    void DisableThings();
    void FR() {}
    void FL() {}

    void onStart() override;

  private:
    int random = 0;
};
