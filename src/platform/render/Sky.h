#pragma once
// The scene's surroundings: the sky behind everything, the ambient light that reaches every surface, and
// distance fog. The sky in use is the one on a shown object enabled last; with none, a clear day. A sky
// material is a gradient from the colour overhead through the horizon to the colour below; a level turns
// to night by putting a night material on its sky and darkening the ambient colour.
#include "platform/core/Component.h"

namespace platform {

struct SkyMaterial {
    Color topColor{0.32f, 0.52f, 0.85f, 1};
    Color horizonColor{0.72f, 0.82f, 0.94f, 1};
    Color groundColor{0.36f, 0.34f, 0.31f, 1};
};

class Sky : public Component {
  public:
    SkyMaterial material;
    Color ambientColor{0.45f, 0.45f, 0.5f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 0.0f; // metres from the camera where fog begins
    float fogEnd = 300.0f; // and where it hides everything

    // The sky in use, or nullptr.
    static Sky* current();

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;
};

} // namespace platform
