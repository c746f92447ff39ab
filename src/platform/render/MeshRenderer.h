#pragma once
// Draws its object as a primitive ("box", "sphere", "cylinder", "capsule", "plane") or as a model from
// content/models, in its material set. A primitive wears materials[0]; a model's parts name the slot they
// wear. Drawn whenever it is enabled and its object shown.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Model;
class RenderWorld;

class MeshRenderer : public Component {
  public:
    std::string mesh;
    std::vector<Material> materials;

    // The first material, made (plain white) when the set is empty: the one a texture scroller moves.
    Material& material();
    // The material a slot wears: nullptr, with a warning, for a slot the set does not have.
    const Material* materialAt(int slot) const;
    void setMaterials(std::vector<Material> set) { materials = std::move(set); }

    // What the mesh name stands for; both empty when the name is wrong (warned once).
    struct Shape {
        std::optional<Primitive> primitive;
        std::shared_ptr<const Model> model;
    };
    const Shape& shape(RenderWorld& world);
    // materialAt for drawing: warns once per renderer, not every frame.
    const Material* drawingMaterial(int slot);

    void onEnabled() override;
    void onDisabled() override;
    std::string checkFields() const override;

  private:
    Shape shape_;
    std::string shapeOf_;
    bool resolved_ = false;
    bool slotWarned_ = false;
};

} // namespace platform
