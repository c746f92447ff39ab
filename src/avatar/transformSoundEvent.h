#pragma once
// The sound of a transformation, played by the transformation model's animation. A model plays one of its
// four sounds in its life: later transformations on the same model stay silent until it starts anew.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class AudioSource;
}

class transformSoundEvent : public platform::Component {
  public:
    bool forward = false;
    bool reverse = false;
    platform::Ref<platform::AudioSource> rbTotur, turTorb, rbTocar, carTorb;

    void rbToTurtle();
    void turToRobot();
    void rbToCarFun();
    void CarToRobot();

    void onStart() override;

  private:
    bool played() const { return forward || reverse; }
};
