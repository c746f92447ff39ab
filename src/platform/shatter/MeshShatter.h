#pragma once
// Breaks objects into fragments that fly apart, fade and are removed (one per play scene). The same
// object may be handed over twice in one death, or after it is gone: the extra requests change nothing.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {

class SceneObject;

class MeshShatter : public Component {
public:
    int maxFragments = 120;      // alive at once, at most
    float fragmentLife = 3.0f;   // seconds before a fragment is gone

    // The active scene's shatterer, or nullptr.
    static MeshShatter* current();

    int requests() const { return requests_; } // objects handed over so far
    int fragments() const;                     // alive now
    void Shatter(ObjectRef target);

private:
    int requests_ = 0;
};

} // namespace platform
