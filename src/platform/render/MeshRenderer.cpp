/*
 * Resolves a mesh name to a primitive or a loaded model, hands out materials by slot, and lists
 * the component with the current RenderWorld while it is enabled. The resolved shape is kept until
 * the name changes, so asking for it again costs one string comparison. Failures while drawing are
 * logged and leave nothing to draw, while checkFields reports the first bad mesh or texture name
 * as text.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Model.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderWorld.h"

namespace platform {

DECLARE_COMPONENT(MeshRenderer, Component) {
    type.field("mesh", &MeshRenderer::mesh).field("materials", &MeshRenderer::materials);
}

Material& MeshRenderer::material() {
    // The reference points into the vector, so it dangles once materials is replaced or grows.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

const Material* MeshRenderer::materialAt(int slot) const {
    if (slot >= 0 && static_cast<std::size_t>(slot) < materials.size())
        return &materials[static_cast<std::size_t>(slot)];
    log::warning(object().path(), ":MeshRenderer: no material in slot ", slot, " (the set has ",
                 materials.size(), ")");
    return nullptr;
}

const Material* MeshRenderer::drawingMaterial(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < materials.size())
        return &materials[static_cast<std::size_t>(slot)];
    if (slotWarned_) return nullptr;
    // Nothing clears this flag, so one warning covers all later bad slots, even after a new
    // material set.
    slotWarned_ = true;
    return materialAt(slot);
}

const MeshRenderer::Shape& MeshRenderer::shape(RenderWorld& world) {
    if (resolved_ && shapeOf_ == mesh) return shape_;
    // Recorded before the lookup, so a name that fails is remembered too and is not tried or
    // logged again until mesh changes.
    resolved_ = true;
    shapeOf_ = mesh;
    shape_ = {};
    // Primitive names win: a model with the same name is never asked for.
    if (auto primitive = primitiveNamed(mesh)) {
        shape_.primitive = primitive;
        return shape_;
    }
    try {
        shape_.model = world.model(mesh);
    } catch (const ContentError& e) {
        log::warning(object().path(), ":MeshRenderer: drawing nothing: ", e.what());
    }
    return shape_;
}

void MeshRenderer::onEnabled() {
    RenderWorld::current().renderers().add(*this);
}
void MeshRenderer::onDisabled() {
    RenderWorld::current().renderers().remove(*this);
}

std::string MeshRenderer::checkFields() const {
    if (const std::string problem = RenderWorld::current().checkMesh(mesh); !problem.empty())
        return "mesh: " + problem;
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (!textureNamed(materials[i].texture))
            return "materials: [" + std::to_string(i) + "].texture: unknown pattern \"" +
                   materials[i].texture + "\" (one of " + textureNameList() + ")";
    return {};
}

} // namespace platform
