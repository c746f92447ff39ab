#pragma once
// A round map in a corner of the HUD: a disc seen from above, centred on the player, with every marker
// (MinimapMarker) within `range` metres at its place, markers beyond it on the rim in their direction (a
// little smaller, so far reads differently from near; one in the way of a higher-ordered marker just inside
// it) or left off, the player's arrow in the middle and a frame around it all.
//
// It sits on a canvas widget (a RectPlacement in a corner; the disc is the largest circle in its
// rectangle). The map shows world +Z upwards and +X to the right, as the game's cameras do when they look
// along +Z; with `rotateWithPlayer` it turns so that the player's heading points up instead, and with
// `rotateWithView` so that what lies ahead on the screen (the main camera's heading) is up, the player's
// arrow turning within it: a form walking towards the camera then points down the map, and what it walks
// away from stays up, as on the screen.
//
// The form switcher hands the map to each form it shows: `setPlayer(form)` (or the `player` field). With no
// player nothing is drawn.
//
// What the map shows is plain data (layout()), the same headless as in a window; the canvas painter draws
// it through pictures().
//
//   {"type": "MinimapController", "fields": {"range": 60, "rotateWithPlayer": true}}
#include "platform/core/Component.h"
#include "platform/ui/CanvasDrawing.h"

#include <glm/vec2.hpp>

#include <vector>

namespace platform {

class MinimapMarker;

// One marker as the map shows it.
struct MinimapBlip {
    Ref<MinimapMarker> marker;
    // On the disc: x to the right, y downwards as on the canvas, (0, 0) the player, length 1 the rim.
    glm::vec2 at{0.0f};
    bool pinned = false; // beyond the range, held on the rim
};

struct MinimapLayout {
    bool drawn = false;       // false with no player: the map draws nothing at all
    float playerAngle = 0.0f; // the player's arrow, radians clockwise from up
    // Painted in this order, the last on top: by the markers' drawOrder, then the order they were added.
    std::vector<MinimapBlip> markers;
};

class MinimapController : public CanvasDrawing {
  public:
    ObjectRef player;
    float range = 50.0f; // world metres from the centre to the rim
    bool rotateWithPlayer = false;
    bool rotateWithView = false; // wins over rotateWithPlayer; with no camera on, the player's heading
    // The disc under the markers and the frame over them: sprites of content/sprites ("" paints a square).
    std::string mapSprite = "minimap_disc";
    Color mapColor{0.08f, 0.12f, 0.1f, 0.75f};
    std::string frameSprite = "minimap_frame";
    Color frameColor{1.0f, 1.0f, 1.0f, 0.9f};
    std::string playerSprite = "minimap_arrow";
    Color playerColor{1.0f, 0.85f, 0.2f, 1.0f};
    float playerSize = 22.0f; // canvas units
    // How far in from the disc's edge the frame reaches (canvas units): pinned markers stay inside it.
    float rimInset = 12.0f;
    // A marker held on the rim is drawn at this share of its size.
    float pinnedScale = 0.8f;

    void setPlayer(ObjectRef object) { player = object; }

    // Where every marker sits on the disc now. A marker on the player's own object is left out: the
    // arrow stands for it.
    MinimapLayout layout() const;
    void layout(MinimapLayout& out) const; // the same, reusing `out`'s storage
    // How many markers the map shows now (for scripts).
    int drawnMarkers() const;

    void pictures(const ui::Rect& rect, glm::vec2 unit, std::vector<ui::CanvasPicture>& out) const override;
    std::string checkFields() const override;

  private:
    // Calls visit(marker, at, pinned) for each marker on the map; false with no player.
    template <class Visit> bool eachBlip(float& playerAngle, Visit&& visit) const;

    // Reused by pictures() from frame to frame.
    struct PinnedSpot {
        glm::vec2 centre;
        float half;
        int order;
    };
    mutable MinimapLayout painted_;
    mutable std::vector<PinnedSpot> pinnedSpots_;
};

} // namespace platform
