#pragma once
// A lamp: light from its object's position, fading to nothing at `range`. Street lamps shine only while the
// scene is dark (its sky's ambient light is low, as on a night level), so they cost nothing by day. The
// renderer lights each frame with the lamps nearest the camera (FrameView::maxPointLights).
#include "platform/core/Component.h"

namespace platform {

class PointLight : public Component {
  public:
    Color color{1, 0.85f, 0.6f, 1};
    float intensity = 1.5f;
    float range = 15.0f; // metres
    bool darkOnly = true;

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;
};

} // namespace platform
