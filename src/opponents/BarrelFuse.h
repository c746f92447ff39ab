#pragma once
// What makes an explosive barrel a hazard: the first damage that reaches it (a shot, a blast, a kick) sets
// it off. The barrel is replaced by its blast, which damages and pushes what stands near, so barrels
// placed together go up one after the other. It has no health and no tag, so it never counts as a kill.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class Value;
}

class BarrelFuse : public platform::Component {
  public:
    platform::TemplateRef blast{"BarrelBlast"};
    float delay = 0.15f; // seconds from the hit to the blast: a chain reads as one barrel after another

    // Any damage sets it off; the amount does not matter.
    void ApplyDamage(const platform::Value& damage);
    void Blow();
    bool lit() const { return lit_; }

  private:
    bool lit_ = false;
};
