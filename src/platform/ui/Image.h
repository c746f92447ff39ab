#pragma once
// A picture on the screen canvas: a sprite (content/sprites/NAME.json; none draws a plain rectangle)
// stretched over its object's rectangle and tinted by a colour, optionally filled only in part.
#include "platform/core/Component.h"

namespace platform {

class Image : public Component {
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    // "none", "horizontal", "vertical" or "radial": how fillAmount cuts the picture. Horizontal fills
    // from the left, vertical from the bottom, radial clockwise from the top, as cooldowns and bars do.
    std::string fillMethod = "none";
    // Takes touches, so a cover image over a button keeps them from it.
    bool takesTouches = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // clamped to 0..1

    std::string checkFields() const override;

  private:
    float fillAmount_ = 1.0f;
};

} // namespace platform
