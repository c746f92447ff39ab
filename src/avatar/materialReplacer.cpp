/*
 * Picks an entry of gunMaterials by the stored robot id and assigns it to the renderer; if the
 * renderer or the entry is missing, it warns and changes nothing.
 */
#include "avatar/materialReplacer.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(materialReplacer, platform::Component) {
    type.field("gunMaterials", &materialReplacer::gunMaterials);
}

void materialReplacer::onEnabled() {
    const int id = Preferences::Instance().CarId();
    auto* renderer = object().getComponent<platform::MeshRenderer>();
    if (!renderer) {
        platform::log::warning(object().path(), ": materialReplacer has no MeshRenderer to dress");
        return;
    }
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With four
    // entries, ids 0 to 3 pass.
    if (id < 0 || static_cast<std::size_t>(id) >= gunMaterials.size()) {
        platform::log::warning(object().path(), ": gunMaterials has no entry for robot ", id, " (",
                               gunMaterials.size(), " entries)");
        return;
    }
    renderer->material() = gunMaterials[static_cast<std::size_t>(id)];
}
