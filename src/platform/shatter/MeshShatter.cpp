#include "platform/shatter/MeshShatter.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(MeshShatter, Component) {
    type.field("maxFragments", &MeshShatter::maxFragments)
        .field("fragmentLife", &MeshShatter::fragmentLife)
        .op("Shatter", &MeshShatter::Shatter)
        .readOnly("requests", &MeshShatter::requests)
        .readOnly("fragments", &MeshShatter::fragments);
}

// Placeholders: shattering is being built.
MeshShatter* MeshShatter::current() { return nullptr; }
int MeshShatter::fragments() const { return 0; }
void MeshShatter::Shatter(ObjectRef) { ++requests_; }

} // namespace platform
