/*
 * Registers the fields of Material with reflection, each under its own member name, so a rename
 * here changes the reflected name.
 */
#include "platform/render/Material.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_RECORD(Material) {
    type.field("name", &Material::name)
        .field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("mainTextureOffset", &Material::mainTextureOffset)
        .field("mainTextureScale", &Material::mainTextureScale);
}

} // namespace platform
