#pragma once
// Dresses a form's weapon model in the selected robot's colours each time it is enabled: the renderer on
// its own object wears gunMaterials[robot id] as its first material.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <vector>

class materialReplacer : public platform::Component {
  public:
    std::vector<platform::Material> gunMaterials;

    void onEnabled() override;
};
