#pragma once
// Marks a scene object on every minimap: pickups, opponents and points to reach carry one.
//
// A marker is on the minimaps while it is enabled and its object is shown (added when that begins, removed
// when it ends or the object is destroyed); `shown` hides it for a while without taking it off. So
// "remove the pickup's marker" is `Remove()` (or disabling the component), and `Show(false)` only hides.
//
// Markers of one kind share a shape and colour, so a player tells them apart at a glance: the built-in
// shapes are outlined in black and take the marker's colour inside. Where several overlap (on the rim, in
// the direction of a long street), the higher `drawOrder` is drawn on top.
//
//   {"type": "MinimapMarker", "fields": {"color": [1, 0.8, 0, 1], "sprite": "star", "size": 14,
//                                         "pinToRim": true, "drawOrder": 2}}
#include "platform/core/Component.h"

#include <string_view>

namespace platform {

class MinimapMarker : public Component {
  public:
    bool shown = true;
    Color color{1.0f, 0.25f, 0.2f, 1.0f};
    // "dot", "arrow" (pointing up), "diamond", "star", "ring", "cage" (a square with bars), "square" (plain),
    // or the name of any sprite under content/sprites.
    std::string sprite = "dot";
    float size = 14.0f; // canvas units across
    // Beyond the map's range: kept on the rim in its direction (true), or left off the map (false).
    bool pinToRim = false;
    int drawOrder = 0; // markers with a higher order are drawn over those with a lower one

    void Show(bool show) { shown = show; }
    void Remove() { setEnabled(false); }

    // The sprite to paint: the built-in shapes' own sprites, "" (a plain square) for "square".
    std::string_view spriteName() const;

    void onEnabled() override;
    void onDisabled() override;
    ~MinimapMarker() override;
    std::string checkFields() const override;

  private:
    bool listed_ = false;
};

} // namespace platform
