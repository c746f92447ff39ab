#pragma once
// A follow camera that stays `distance` behind its target and `height` above it, swinging round behind it
// as the target turns (by `rotationDamping`) and rising and falling with it (by `heightDamping`), always
// looking at it. It does nothing while its target is empty.
#include "platform/core/Component.h"

class animalsFollowCam : public platform::Component {
  public:
    platform::ObjectRef target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void onLateFrame() override;
};
