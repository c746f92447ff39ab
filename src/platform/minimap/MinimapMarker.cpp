/*
 * Puts a marker on the running engine's list while it is enabled, takes it off again, and turns
 * the short shape names into sprite names. listed_ tells whether this marker is on the list, so
 * repeated enable or disable calls, and the destructor's own call to onDisabled, add or remove it
 * once.
 */
#include "platform/minimap/MinimapMarker.h"

#include "platform/core/Reflection.h"
#include "platform/minimap/MinimapMarkers.h"

#include <cmath>

namespace platform {

DECLARE_COMPONENT(MinimapMarker, Component) {
    type.field("shown", &MinimapMarker::shown)
        .field("color", &MinimapMarker::color)
        .field("sprite", &MinimapMarker::sprite)
        .field("size", &MinimapMarker::size)
        .field("pinToRim", &MinimapMarker::pinToRim)
        .op("Show", &MinimapMarker::Show)
        .op("Remove", &MinimapMarker::Remove);
}

// The view may point into `sprite`, so it must not be kept past a change of that field or the
// marker's end.
std::string_view MinimapMarker::spriteName() const {
    if (sprite == "dot") return "minimap_dot";
    if (sprite == "arrow") return "minimap_arrow";
    if (sprite == "square") return "";
    return sprite;
}

void MinimapMarker::onEnabled() {
    if (listed_) return;
    // With no list to join, listed_ stays false and a later enable can try again.
    if (MinimapMarkers* markers = MinimapMarkers::find()) {
        markers->add(*this);
        listed_ = true;
    }
}

void MinimapMarker::onDisabled() {
    if (!listed_) return;
    if (MinimapMarkers* markers = MinimapMarkers::find()) markers->remove(*this);
    listed_ = false;
}

// The engine disables a component before destroying it; this covers one that is thrown away otherwise.
MinimapMarker::~MinimapMarker() {
    onDisabled();
}

std::string MinimapMarker::checkFields() const {
    if (!std::isfinite(size) || size < 0) return "size: must be 0 or more";
    return {};
}

} // namespace platform
