#pragma once
// The sound of a pooled effect or shot: plays its audio source each time its object is shown, unless the
// weapon sounds are not heard (WeaponSound). A source that plays by itself on showing would ignore that.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {

class AudioSource;

class EffectSound : public Component {
  public:
    Ref<AudioSource> source; // its own object's when empty

    int played() const { return played_; }
    void onEnabled() override;

  private:
    int played_ = 0;
};

} // namespace platform
