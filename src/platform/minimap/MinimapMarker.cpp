/*
 * Puts a marker on the shared list that each minimap walks, takes it off again, and turns its
 * shape name into a sprite name. The `listed_` flag ties enabling, disabling and destruction
 * together, so repeated calls add or remove the marker once.
 */
#include "platform/minimap/MinimapMarker.h"

#include "platform/core/Reflection.h"
#include "platform/minimap/MinimapMarkers.h"

#include <cmath>
#include <utility>

namespace platform {

DECLARE_COMPONENT(MinimapMarker, Component) {
    type.field("shown", &MinimapMarker::shown)
        .field("color", &MinimapMarker::color)
        .field("sprite", &MinimapMarker::sprite)
        .field("size", &MinimapMarker::size)
        .field("pinToRim", &MinimapMarker::pinToRim)
        .field("drawOrder", &MinimapMarker::drawOrder)
        .op("Show", &MinimapMarker::Show)
        .op("Remove", &MinimapMarker::Remove);
}

std::string_view MinimapMarker::spriteName() const {
    static constexpr std::pair<std::string_view, std::string_view> shapes[] = {{"dot", "minimap_dot"},
                                                                               {"arrow", "minimap_arrow"},
                                                                               {"diamond", "minimap_diamond"},
                                                                               {"star", "minimap_star"},
                                                                               {"ring", "minimap_ring"},
                                                                               {"cage", "minimap_cage"},
                                                                               {"square", ""}};
    // "star" gives "minimap_star", and "square" matches with an empty name. The comparison is
    // exact, so "Star" falls through as a sprite name.
    for (const auto& [shape, spriteFile] : shapes)
        if (sprite == shape) return spriteFile;
    // This view points into `sprite`, so it must not outlive a change to that field.
    return sprite;
}

void MinimapMarker::onEnabled() {
    if (listed_) return;
    if (MinimapMarkers* markers = MinimapMarkers::find()) {
        markers->add(*this);
        // Set only once a list was found; otherwise a later enable tries again.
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
    // Does nothing after a normal disable, since `listed_` is already false.
    onDisabled();
}

std::string MinimapMarker::checkFields() const {
    // NaN would pass `size < 0`, hence the finite test.
    if (!std::isfinite(size) || size < 0) return "size: must be 0 or more";
    return {};
}

} // namespace platform
