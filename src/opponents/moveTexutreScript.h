#pragma once
// Scrolls its renderer's surface pattern sideways with the game's running time, as a tank's tracks roll.
// Switched off and on again, it carries on from where the running time has got to, not from 0.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class MeshRenderer;
}

class moveTexutreScript : public platform::Component {
  public:
    void onStart() override;
    void onFrame() override;

    float speed() const { return scrollSpeed; }

  private:
    float scrollSpeed = 0.5f;
    platform::Ref<platform::MeshRenderer> rend;
};
