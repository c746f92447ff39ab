#pragma once
// Grows a trigger sphere by 10 a second up to its final radius, so a person placed in the scene notices
// what is near it only after the first second, and the far things a little later.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class SphereCollider;
}

class civilianMoveRadius : public platform::Component {
  public:
    platform::Ref<platform::SphereCollider> coli;
    float radius = 10;

    void grow();

    void onStart() override;
};
