#pragma once
// Scales the start size of every particle effect on its object and below, so one effect serves models of
// different sizes.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class ParticleSystem;
}

class ParticleScalerQMV : public platform::Component {
  public:
    std::vector<platform::Ref<platform::ParticleSystem>> particles;
    int Scale = 1;

    void onStart() override;
};
