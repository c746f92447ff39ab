#pragma once
// A person on foot walking a chain of marker points: at each point it reaches it heads for the next (or a
// random one) and switches that point's box collider off for 5 s, so it is not counted twice as it walks
// through. It stands while the avatar or an opponent pushes against it and walks on when they part.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class AnimationController;
class NavigationAgent;
} // namespace platform

class pedestrainWalk : public platform::Component {
  public:
    platform::Ref<platform::NavigationAgent> nav;
    platform::Ref<platform::AnimationController> Anim;
    std::vector<platform::ObjectRef> pointsToFollow;
    platform::ObjectRef colliderTemp;
    platform::ObjectRef target;
    bool randomMove = false;

    void Move();
    void stop();
    void On();

    int currentPoint() const { return count; }

    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onCollisionEntry(const platform::Contact& contact) override;
    void onCollisionExit(const platform::Contact& contact) override;

  private:
    void setAnimation(bool moving);
    void switchCollider(platform::SceneObject* point, bool on);

    int count = 0;
    bool warnedNoAgent_ = false;
};
