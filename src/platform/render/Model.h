#pragma once
// A composite model from content/models/NAME.json: coloured primitive parts, each placed relative to the
// model's origin. A part that names a material slot takes that material of the renderer drawing it (so a
// new material set repaints those parts); its own colour multiplies the material's. A part without a slot
// keeps its own colour and pattern whatever the renderer's materials are.
//
//   {"parts": [{"name": "hull", "mesh": "box", "position": [0, 0.6, 0], "rotation": [0, 0, 0],
//               "scale": [2.4, 0.8, 4], "color": "#556b2f", "texture": "noise", "material": 0}]}
//
// "name" and "mesh" (a primitive) are required; the rest are optional.
#include "platform/core/Value.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ProceduralTexture.h"

#include <glm/mat4x4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace platform {

// A part's material slot is a whole number from 0 to this; renderers carry a handful of materials.
inline constexpr int maxMaterialSlot = 255;

struct ModelPart {
    std::string name;
    Primitive mesh = Primitive::Box;
    glm::mat4 local{1.0f};
    Color color{1, 1, 1, 1};
    TextureKind texture = TextureKind::None;
    int material = -1; // the renderer's material slot, or -1 for the part's own look
};

struct Model {
    std::vector<ModelPart> parts;
    float boundingRadius = 0; // about the model's origin
};

// Throws ContentError naming `label` (the file), the part and the key that is wrong.
Model parseModel(const nlohmann::json& doc, const std::string& label);

class ContentLibrary;
// Every mistake in the model files under content/models, one message each (for checking content up front).
std::vector<std::string> checkModelFolder(const ContentLibrary& content);

} // namespace platform
