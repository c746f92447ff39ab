#include "platform/minimap/MinimapController.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/minimap/MinimapMarkers.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(MinimapController, CanvasDrawing) {
    type.field("player", &MinimapController::player)
        .field("range", &MinimapController::range)
        .field("rotateWithPlayer", &MinimapController::rotateWithPlayer)
        .field("rotateWithView", &MinimapController::rotateWithView)
        .field("mapSprite", &MinimapController::mapSprite)
        .field("mapColor", &MinimapController::mapColor)
        .field("frameSprite", &MinimapController::frameSprite)
        .field("frameColor", &MinimapController::frameColor)
        .field("playerSprite", &MinimapController::playerSprite)
        .field("playerColor", &MinimapController::playerColor)
        .field("playerSize", &MinimapController::playerSize)
        .field("rimInset", &MinimapController::rimInset)
        .field("pinnedScale", &MinimapController::pinnedScale)
        .readOnly("drawnMarkers", &MinimapController::drawnMarkers)
        .op("setPlayer", &MinimapController::setPlayer);
}

namespace {
// An object's heading on the ground, radians clockwise from +Z seen from above; one looking straight up or
// down takes it from its right side.
float headingOf(const SceneObject& o) {
    const glm::vec3 forward = o.forward();
    return std::hypot(forward.x, forward.z) > 1e-4f ? std::atan2(forward.x, forward.z)
                                                    : std::atan2(-o.right().z, o.right().x);
}
} // namespace

template <class Visit> bool MinimapController::eachBlip(float& playerAngle, Visit&& visit) const {
    const SceneObject* centre = player.get();
    if (!centre) return false;
    const float yaw = headingOf(*centre);
    // What points up the map: north, the player's heading, or the heading of the view on the screen.
    float mapYaw = 0.0f;
    if (rotateWithView) {
        const Camera* view = Camera::main();
        mapYaw = view ? headingOf(view->object()) : yaw;
    } else if (rotateWithPlayer) {
        mapYaw = yaw;
    }
    // Map axes in world terms: screen right and screen up, on the ground.
    const glm::vec2 up{std::sin(mapYaw), std::cos(mapYaw)}; // (x, z)
    const glm::vec2 right{std::cos(mapYaw), -std::sin(mapYaw)};
    playerAngle = std::remainder(yaw - mapYaw, glm::two_pi<float>());
    const MinimapMarkers* markers = MinimapMarkers::find();
    if (!markers) return true;
    const glm::vec3 origin = centre->position();
    const float scale = range > 1e-3f ? 1.0f / range : 1e3f; // a range the console set to 0 or less
    for (MinimapMarker* marker : markers->all()) {
        if (!marker->shown) continue;
        const SceneObject& marked = marker->object();
        if (&marked == centre) continue;
        const glm::vec3 d = marked.position() - origin;
        const glm::vec2 ground{d.x, d.z};
        glm::vec2 at{glm::dot(ground, right) * scale, -glm::dot(ground, up) * scale};
        const float length = glm::length(at);
        bool pinned = false;
        // A marker right at the range is still inside, whatever the rounding.
        if (length > 1.0f + 1e-5f) {
            if (!marker->pinToRim) continue;
            at /= length;
            pinned = true;
        }
        visit(*marker, at, pinned);
    }
    return true;
}

void MinimapController::layout(MinimapLayout& out) const {
    out.markers.clear();
    out.playerAngle = 0.0f;
    out.drawn = eachBlip(out.playerAngle, [&](const MinimapMarker& marker, glm::vec2 at, bool pinned) {
        out.markers.push_back({&marker, at, pinned});
    });
    // The goal on the rim must not vanish under the opponents standing on the way to it.
    std::stable_sort(out.markers.begin(), out.markers.end(), [](const MinimapBlip& a, const MinimapBlip& b) {
        return a.marker.get()->drawOrder < b.marker.get()->drawOrder;
    });
}

MinimapLayout MinimapController::layout() const {
    MinimapLayout out;
    layout(out);
    return out;
}

int MinimapController::drawnMarkers() const {
    int count = 0;
    float angle = 0.0f;
    eachBlip(angle, [&](const MinimapMarker&, glm::vec2, bool) { ++count; });
    return count;
}

void MinimapController::pictures(const ui::Rect& rect, glm::vec2 unit,
                                 std::vector<ui::CanvasPicture>& out) const {
    layout(painted_);
    if (!painted_.drawn) return;
    const glm::vec2 centre = rect.center();
    const float radius = std::max(0.0f, std::min(rect.size().x, rect.size().y) * 0.5f);
    const float rim = std::max(0.0f, radius - rimInset * std::min(unit.x, unit.y));
    out.push_back({mapSprite, centre, glm::vec2(radius * 2.0f), 0.0f, mapColor});
    // Placed from the highest order down: a pinned marker that would sit on a pinned marker of a higher
    // order (the opponents on the way to the goal, all in its direction) steps inwards just past it, so
    // both show; markers of one order may pile up, they stand for the same kind of thing.
    const std::size_t first = out.size();
    out.resize(first + painted_.markers.size());
    pinnedSpots_.clear();
    for (std::size_t i = painted_.markers.size(); i-- > 0;) {
        const MinimapBlip& blip = painted_.markers[i];
        const MinimapMarker& marker = *blip.marker.get(); // listed this frame, so alive
        const glm::vec2 size = marker.size * unit * (blip.pinned ? pinnedScale : 1.0f);
        glm::vec2 at = centre + blip.at * radius;
        if (blip.pinned) {
            const float half = std::max(size.x, size.y) * 0.5f;
            // Whole just inside the frame.
            float reach = std::max(0.0f, rim - half);
            for (bool moved = true; moved && reach > 0.0f;) {
                moved = false;
                at = centre + blip.at * reach;
                for (const PinnedSpot& taken : pinnedSpots_) {
                    const float gap = taken.half + half - glm::length(at - taken.centre);
                    if (taken.order <= marker.drawOrder || gap <= 0.0f) continue;
                    reach = std::max(0.0f, reach - gap - 0.5f);
                    moved = true;
                    break;
                }
            }
            at = centre + blip.at * reach;
            pinnedSpots_.push_back({at, half, marker.drawOrder});
        }
        out[first + i] = {marker.spriteName(), at, size, 0.0f, marker.color};
    }
    out.push_back({playerSprite, centre, playerSize * unit, painted_.playerAngle, playerColor});
    out.push_back({frameSprite, centre, glm::vec2(radius * 2.0f), 0.0f, frameColor});
}

std::string MinimapController::checkFields() const {
    if (!std::isfinite(range) || range <= 0) return "range: must be above 0";
    if (!std::isfinite(playerSize) || playerSize < 0) return "playerSize: must be 0 or more";
    if (!std::isfinite(rimInset) || rimInset < 0) return "rimInset: must be 0 or more";
    if (!std::isfinite(pinnedScale) || pinnedScale < 0) return "pinnedScale: must be 0 or more";
    return {};
}

} // namespace platform
